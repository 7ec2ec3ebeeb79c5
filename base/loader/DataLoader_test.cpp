#include "base/loader/DataLoader.h"
#include <gtest/gtest.h>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using qvbase::DataLoader;

// A loader that counts how often a source is asked for.
struct CountingLoader : DataLoader {
    int sourceReads = 0;
    bool LoadSource(const std::string&, std::ostream&) override {
        ++sourceReads;
        return false;
    }
};

void Load(DataLoader& l, const std::string& text) {
    std::istringstream in(text);
    ASSERT_TRUE(l.LoadStream(in)) << text;
}

constexpr const char* kSkin = R"(
A { x 1 }
B @A
X { M fromX B { M fromXB } }
Y { M fromY }
Ref @X
{ B @Y }
Self @Self
P @Q
Q @P
Flag true
FlagRef @Flag
Black "#000000"
ColorRef @Black
Lone @
Twice { k first k second }
Direct { v own }
Direct @A
)";

TEST(DataLoader, ReferencesFollowPrefixesAndOwnValues) {
    DataLoader l;
    Load(l, kSkin);
    struct Case {
        const char* path;
        bool ok;
        const char* value;
    } cases[] = {
        {"B.x", true, "1"},             // through the prefix B = @A
        {"B", true, "@A"},              // the node itself parses as text
        {"Ref.B.M", true, "fromY"},     // the longer prefix is applied later and wins
        {"Ref.N", false, ""},           // a reference to a missing member changes nothing
        {"Self.x", false, ""},          // a node referring to itself ends
        {"P.x", false, ""},             // two nodes referring to each other end
        {"Twice.k", true, "first"},     // the first of same-named children wins
        {"Direct.v", true, "own"},      // a direct parse wins over references
        {"Lone.x", false, ""},          // "@" alone leads to ".x", never followed
        {".A", false, ""},
        {"Missing", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(l.Load<std::string>(c.path, out), c.ok) << c.path;
        EXPECT_EQ(out, c.value) << c.path;
    }
}

TEST(DataLoader, PrefixMetTwiceEndsTheBranchWithFalseKeepingWhatWasWritten) {
    DataLoader l;
    // A.B.m: prefix A leads to X.B.m, whose prefix X.B writes Z.m and whose own reference
    // visits A.B; back in the outer walk the prefix A.B is met again and the load ends false.
    Load(l, R"(
Z { m "#000000" }
X { B @Z
    { m @A.B } }
A @X
{ B @Y }
)");
    kit::Color c = kit::Color(1, 2, 3);
    EXPECT_FALSE(l.Load<kit::Color>("A.B.m", c));
    EXPECT_EQ(c, kit::Color(0, 0, 0));
}

TEST(DataLoader, AliasingThroughTheNodesOwnReference) {
    DataLoader l;
    Load(l, kSkin);
    bool flag = false;
    EXPECT_TRUE(l.Load<bool>("FlagRef", flag));
    EXPECT_TRUE(flag);
    kit::Color c;
    EXPECT_TRUE(l.Load<kit::Color>("ColorRef", c));
    EXPECT_EQ(c, kit::Color(0, 0, 0));
}

TEST(DataLoader, EmptyPathReadsOnlyTheDefaultNode) {
    DataLoader l;
    Load(l, "bool @Flag\nFlag true\nSize \"[3,4]\"\n");
    bool b = false;
    EXPECT_FALSE(l.Load<bool>("", b));  // the node "bool" is a reference, never followed
    kit::Size sz;
    EXPECT_TRUE(l.Load<kit::Size>("", sz));
    EXPECT_EQ(sz, kit::Size(3, 4));
}

TEST(DataLoader, FailedDocumentKeepsTheOldTree) {
    DataLoader l;
    Load(l, "a 1\n");
    std::istringstream bad("a {\n");
    EXPECT_FALSE(l.LoadStream(bad));
    EXPECT_EQ(l.GetValue("a"), "1");
    EXPECT_FALSE(l.LoadFile("/nonexistent/skin.info"));
    EXPECT_FALSE(l.LoadFile("/"));
    EXPECT_EQ(l.GetValue("a"), "1");
}

TEST(DataLoader, DirectivesAreRefused) {
    DataLoader l;
    Load(l, "a 1\n");
    for (const char* text : {"#include \"/etc/passwd\"\n", "b 2\n  #include <x>\n"}) {
        std::istringstream in(text);
        EXPECT_FALSE(l.LoadStream(in)) << text;
    }
    EXPECT_EQ(l.GetValue("a"), "1");
    Load(l, "c \"#00FF00\"\n; a comment\n");
    EXPECT_EQ(l.GetValue("c"), "#00FF00");
    // Deep nesting is refused before it is parsed; braces in texts and comments do not count.
    std::istringstream deep(std::string(200000, '{'));
    EXPECT_FALSE(l.LoadStream(deep));
    Load(l, "q \"{{{{\" ; {{{{\nz { y { x 1 } }\n");
    EXPECT_EQ(l.GetValue("z.y.x"), "1");
}

// Every way of writing a block counts toward the nesting limit, and a directive is found
// behind any white space the reader skips.
TEST(DataLoader, NestingAndDirectivesCannotHideFromTheCheck) {
    DataLoader l;
    Load(l, "a 1\n");
    std::string quotedNames;
    for (int i = 0; i < 150; ++i) quotedNames += "k\"" + std::to_string(i) + " {\n";
    quotedNames += std::string(150, '}') + "\n";
    std::string included = testing::TempDir() + "included.info";
    std::ofstream(included) << "secret 42\n";
    for (const std::string& text : {quotedNames, "\f#include \"" + included + "\"\n",
                                    "\v#include \"" + included + "\"\n"}) {
        std::istringstream in(text);
        EXPECT_FALSE(l.LoadStream(in)) << text.substr(0, 40);
    }
    EXPECT_EQ(l.GetValue("a"), "1");
    EXPECT_FALSE(l.HasValue("secret"));
}

TEST(DataLoader, StoresCacheMissesUntilAResetAndReloadInPlace) {
    CountingLoader l;
    Load(l, "Rec { w \"[1,2]\" }\n");
    EXPECT_EQ(l.Find<kit::Size>("Rec.none"), nullptr);
    auto& entry = l.Get<kit::Size>("Rec.none", kit::Size(9, 9));
    EXPECT_EQ(entry.state, -1);
    EXPECT_EQ(entry.value, kit::Size());  // the first default wins
    const kit::Size* w = l.Find<kit::Size>("Rec.w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(*w, kit::Size(1, 2));

    // Not found again without a reset: the missing picture is looked up once.
    EXPECT_TRUE(l.GetImage("@nothing.png").IsEmpty());
    const int reads = l.sourceReads;
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(l.GetImage("@nothing.png").IsEmpty());
    EXPECT_EQ(l.sourceReads, reads);

    Load(l, "Rec { w \"[5,6]\" none \"[7,8]\" }\n");
    EXPECT_EQ(*w, kit::Size(1, 2));  // cached until the reset
    l.ResetCaches();
    EXPECT_EQ(l.Find<kit::Size>("Rec.w"), w);  // same address, new value
    EXPECT_EQ(*w, kit::Size(5, 6));
    EXPECT_EQ(*l.Find<kit::Size>("Rec.none"), kit::Size(7, 8));

    // A reset entry whose path vanished is read again on every get and keeps its value.
    Load(l, "Other 1\n");
    l.ResetCaches();
    EXPECT_EQ(l.Get<kit::Size>("Rec.w", kit::Size()).state, 0);
    EXPECT_EQ(*w, kit::Size(5, 6));
    l.GetImage("@nothing.png");
    EXPECT_EQ(l.sourceReads, 2 * reads);
}

TEST(DataLoader, TypesHaveSeparateStoresAndIds) {
    DataLoader l;
    Load(l, "k \"#102030\"\n");
    ASSERT_NE(l.FindColor("k"), nullptr);
    EXPECT_EQ(*l.FindColor("k"), kit::Color(0x10, 0x20, 0x30));
    ASSERT_NE(l.FindString("k"), nullptr);
    EXPECT_EQ(*l.FindString("k"), "#102030");
    EXPECT_EQ(l.Find<bool>("k"), nullptr);

    struct Fresh {};
    int before = qvbase::NextTypeId();
    EXPECT_EQ(DataLoader::TypeId<Fresh>(), before + 1);
    EXPECT_EQ(DataLoader::TypeId<Fresh>(), before + 1);
}

TEST(DataLoader, EraseStaleDropsOnlyResetEntries) {
    DataLoader::Data<std::string> d;
    d.map.emplace("x", DataLoader::Data<std::string>::Entry{"1", 1});
    d.map.emplace("y", DataLoader::Data<std::string>::Entry{"2", -1});
    d.Reset();
    d.map.at("y").state = 1;  // loaded again since the reset
    d.EraseStale();
    ASSERT_EQ(d.map.size(), 1u);
    EXPECT_EQ(d.map.begin()->first, "y");
}

TEST(DataLoader, GetBoolMarksTheFlagLoadedEvenWhenAbsent) {
    DataLoader l;
    Load(l, "on true\n");
    EXPECT_TRUE(l.GetBool("on"));
    EXPECT_FALSE(l.GetBool("off"));
    const bool* off = l.Find<bool>("off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(*off);
}

TEST(DataLoader, ReferencesBackToTheEntryBeingLoadedEndAfterAReset) {
    DataLoader l;
    // An image value naming a path that leads back to itself through the store.
    Load(l, "a b\nb a\n");
    EXPECT_EQ(l.FindImage("a"), nullptr);
    l.ResetCaches();
    EXPECT_EQ(l.FindImage("a"), nullptr);
    EXPECT_EQ(l.FindImage("b"), nullptr);
}

TEST(DataLoader, LongReferenceChainsStopAtTheDepthGuard) {
    DataLoader l;
    std::string text;
    const int n = 5000;
    for (int i = 0; i < n; ++i) text += "n" + std::to_string(i) + " @n" + std::to_string(i + 1) + "\n";
    text += "n" + std::to_string(n) + " true\n";
    Load(l, text);
    bool b = false;
    EXPECT_FALSE(l.Load<bool>("n0", b));  // ends instead of exhausting the stack
    EXPECT_TRUE(l.Load<bool>("n" + std::to_string(n - 10), b));
    EXPECT_TRUE(b);
}

TEST(TrailingIdentifier, Table) {
    EXPECT_EQ(qvbase::TrailingIdentifier("kit::String"), "String");
    EXPECT_EQ(qvbase::TrailingIdentifier("Upp::Button::Style"), "Style");
    EXPECT_EQ(qvbase::TrailingIdentifier("a::"), "");
    EXPECT_EQ(qvbase::TrailingIdentifier("abc_1"), "abc_1");
    EXPECT_EQ(qvbase::TrailingIdentifier("x.y.z"), "z");
    EXPECT_EQ(qvbase::TrailingIdentifier(""), "");
}

}  // namespace

namespace {

// Random documents whose values name each other every way the skin allows: every load ends.
TEST(DataLoader, RandomReferenceWebsAlwaysEnd) {
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const int nodes = 12;
    auto value = [&]() -> std::string {
        switch (pick(7)) {
        case 0: return "@n" + std::to_string(pick(nodes));
        case 1: return "@n" + std::to_string(pick(nodes)) + ".c" + std::to_string(pick(3));
        case 2: return "n" + std::to_string(pick(nodes));                 // a bare picture name
        case 3: return "\"@n" + std::to_string(pick(nodes)) + "[1,2]\"";  // a picture with spots
        case 4: return "@";
        case 5: return "\"#FF000000[1,1]\"";
        default: return "true";
        }
    };
    for (int round = 0; round < 20; ++round) {
        std::string text;
        for (int i = 0; i < nodes; ++i) {
            text += "n" + std::to_string(i) + " " + value() + "\n{\n";
            for (int c = 0; c < 3; ++c) text += "  c" + std::to_string(c) + " " + value() + "\n";
            text += "}\n";
        }
        DataLoader l;
        Load(l, text);
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < nodes; ++i)
                for (const std::string suffix : {"", ".c0", ".c1", ".c2", ".c0.x"}) {
                    const std::string path = "n" + std::to_string(i) + suffix;
                    l.FindString(path);
                    l.Find<bool>(path);
                    l.FindImage(path);
                    l.Find<kit::Value>(path);
                }
            l.ResetCaches();  // the second pass reloads reset entries, cycles included
        }
    }
}

}  // namespace
