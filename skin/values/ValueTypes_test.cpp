/*
 * Checks the readers for fonts and positions, then the record loader on a small record of its own.
 * Inner and Sample stand for style records: their field lists and DataTraits give the loader what
 * it needs to find, store and compare them. The record tests cover inherited keys, nested records,
 * failed reads and the refilling of a stored record after a reset.
 */
#include <gtest/gtest.h>
#include <sstream>
#include "skin/values/RecordLoader.h"
#include "skin/values/ValueTypes.h"

namespace {

using qvbase::DataLoader;
using Logc = kit::Ctrl::Logc;
using LogPos = kit::Ctrl::LogPos;

void Load(DataLoader& l, const std::string& text) {
    std::istringstream in(text);
    // On failure this returns from the helper alone, and the test itself continues.
    ASSERT_TRUE(l.LoadStream(in)) << text;
}

TEST(SkinValues, Fonts) {
    DataLoader l;
    Load(l, R"(
f1 { height 30 Bold true }
f2 { Face 1 FaceName "Serif" }
f3 { Height 14 Italic true Width 5 }
f4 { other 1 }
Font { Underline true }
)");
    const kit::Font std = DataLoader::DefaultValue<kit::Font>();
    // Each case begins again from the default font, so the keys of one node cannot show up in the
    // next.
    kit::Font f = std;
    ASSERT_TRUE(qvbase::ParseFont(l, "f1", f));  // lower-case "height" is not a key
    EXPECT_EQ(f, kit::Font(std).Bold());

    f = std;
    ASSERT_TRUE(qvbase::ParseFont(l, "f2", f));  // FaceName is applied after Face
    // Had Face been applied last, the result would be face 1 instead of the named one.
    EXPECT_EQ(f.GetFace(), kit::Font().FaceName("Serif").GetFace());

    f = std;
    ASSERT_TRUE(qvbase::ParseFont(l, "f3", f));
    EXPECT_EQ(f.GetHeight(), 14);
    EXPECT_EQ(f.GetWidth(), 5);
    EXPECT_TRUE(f.IsItalic());

    f = std;
    // The node exists but holds no font key, which counts as a failure just like a missing node.
    EXPECT_FALSE(qvbase::ParseFont(l, "f4", f));
    EXPECT_FALSE(qvbase::ParseFont(l, "none", f));
    EXPECT_EQ(f, std);
    ASSERT_TRUE(qvbase::ParseFont(l, "", f));  // the default node "Font"
    EXPECT_TRUE(f.IsUnderline());
}

TEST(SkinValues, Positions) {
    DataLoader l;
    Load(l, R"(
onlyx { x "right[0,40]" }
both { x "[1,2]" y "bottom[3,4]" }
pt "[5,5]"
rc "[1,2,3,4]"
word "right[0,40]"
bad "[0,"
LogPos "[7,8]"
)");
    // Stands for an axis that was not read: "onlyx" sets x and must leave y like this.
    const LogPos unset;
    struct Case {
        const char* path;
        bool ok;
        LogPos expect;
    } cases[] = {
        {"onlyx", true, LogPos(Logc(2, 0, 40), unset.y)},
        {"both", true, LogPos(Logc(1, 1, 2), Logc(2, 3, 4))},
        {"pt", true, LogPos(Logc(1, 5, 0), Logc(1, 5, 0))},
        {"rc", true, LogPos(Logc(1, 1, 3), Logc(1, 2, 4))},
        {"word", true, LogPos(Logc(1, 0, 0), Logc(1, 40, 0))},  // read as the point (0, 40)
        {"bad", false, unset},
        {"none", false, unset},
        {"", true, LogPos(Logc(1, 7, 0), Logc(1, 8, 0))},
    };
    for (const Case& c : cases) {
        // A new position for every case, so that a failed read can be compared with the unset one.
        LogPos p;
        EXPECT_EQ(qvbase::ParseLogPos(l, c.path, p), c.ok) << c.path;
        EXPECT_EQ(p, c.expect) << c.path;
    }
    Logc x;
    EXPECT_TRUE(qvbase::ParseLogc(l, "word", x));
    // The same text that ParseLogPos takes as a point is an axis here: alignment 2, offset 0, size
    // 40.
    EXPECT_EQ(x, Logc(2, 0, 40));
    EXPECT_FALSE(qvbase::ParseLogc(l, "none", x));
}

// A record with the member kinds style records have.
struct Inner {
    // Not zero, so a test can tell a default that was kept from a number that was never set.
    int n = 1;
    bool on = false;
};
// Has two array members, a font, a nested record and a rectangle, so both overloads of Field are
// used.
struct Sample {
    kit::Value look[2];
    kit::Color textcolor[2];
    kit::Font font;
    Inner inner;
    kit::Rect margin;
};

const skin::RecordFields<Inner>& InnerFields() {
    static const skin::RecordFields<Inner> f = {skin::Field("n", &Inner::n), skin::Field("on", &Inner::on)};
    return f;
}
const skin::RecordFields<Sample>& SampleFields() {
    static const skin::RecordFields<Sample> f = {
        skin::Field("look", &Sample::look),   skin::Field("textcolor", &Sample::textcolor),
        skin::Field("font", &Sample::font),   skin::Field("inner", &Sample::inner),
        skin::Field("margin", &Sample::margin),
    };
    return f;
}

}  // namespace

namespace qvbase {
template <>
struct DataTraits<Inner> {
    static bool Parse(DataLoader& l, const std::string& p, Inner& out) {
        return skin::ParseRecord(l, p, out, InnerFields(), "test::Inner");
    }
    // SameValue looks for this function; with it, records are compared field by field and Inner
    // needs no == of its own.
    static const skin::RecordFields<Inner>& Fields() { return InnerFields(); }
    static const Inner& Default() {
        static const Inner v;
        return v;
    }
};
template <>
struct DataTraits<Sample> {
    static bool Parse(DataLoader& l, const std::string& p, Sample& out) {
        // Only the last identifier counts: an empty path reads the node "Style", not "Sample".
        return skin::ParseRecord(l, p, out, SampleFields(), "test::Sample::Style");
    }
    static const skin::RecordFields<Sample>& Fields() { return SampleFields(); }
    static const Sample& Default() {
        static const Sample v;
        return v;
    }
};
}  // namespace qvbase

namespace {

// Child refers to Base, so a key it lacks is looked up there, while a key it has wins. This holds
// inside nested nodes too: inner takes n from Child and on from Base.
TEST(RecordLoader, KeysInheritanceAndNestedRecords) {
    EXPECT_EQ(skin::FieldKeys(SampleFields()),
              (std::vector<std::string>{".look0", ".look1", ".textcolor0", ".textcolor1", ".font", ".inner",
                                        ".margin"}));
    DataLoader l;
    Load(l, R"(
Base { look0 "#FF0000" textcolor1 "#00FF00" inner { on true } font { Bold true } }
Child @Base
{ look1 null textcolor1 "#0000FF" inner { n 5 } margin "[1,2]" }
Empty { foreign 1 }
Style { margin "[1,2,3,4]" }
)");
    const Sample* s = l.Find<Sample>("Child");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->look[0].To<kit::Color>(), kit::Color(255, 0, 0));  // from Base through the prefix
    // The null in Child hides any value and reads as a void one, which is still a value that was
    // read.
    EXPECT_TRUE(s->look[1].IsVoid());
    EXPECT_EQ(s->textcolor[1], kit::Color(0, 0, 255));               // the nearer value wins
    EXPECT_TRUE(s->font.IsBold());
    // The nested record is replaced whole from its default plus the keys under Child.inner;
    // Base.inner.on reaches it through the prefix reference.
    EXPECT_EQ(s->inner.n, 5);
    EXPECT_TRUE(s->inner.on);
    EXPECT_EQ(s->margin, kit::Rect());  // two numbers are no rectangle

    // A nested font is replaced whole: the standard font made bold, not the previous font.
    Sample prev;
    // Tall and italic beforehand, so any trace of the old font would make the comparison fail.
    prev.font = kit::Font().Height(40).Italic();
    ASSERT_TRUE(l.Load<Sample>("Child", prev));
    EXPECT_EQ(prev.font, kit::Font(DataLoader::DefaultValue<kit::Font>()).Bold());

    Sample keep;
    keep.margin = kit::Rect(9, 9, 9, 9);
    // "Empty" has a node but none of the record's keys, and "Missing" has no node; both answer
    // false and leave the record as it was.
    EXPECT_FALSE(l.Load<Sample>("Empty", keep));
    EXPECT_FALSE(l.Load<Sample>("Missing", keep));
    EXPECT_EQ(keep.margin, kit::Rect(9, 9, 9, 9));
    EXPECT_TRUE(l.Load<Sample>("", keep));  // the default node "Style"
    EXPECT_EQ(keep.margin, kit::Rect(1, 2, 3, 4));
}

// A pointer from Find must stay usable across a reset, because the entry is filled again where it
// stands.
TEST(RecordLoader, StoredRecordIsRefilledInPlaceAfterAReset) {
    DataLoader l;
    Load(l, "R { textcolor0 \"#010101\" textcolor1 \"#020202\" }\n");
    const Sample* s = l.Find<Sample>("R");
    ASSERT_NE(s, nullptr);
    // This skin gives no textcolor1, so the record must still show the earlier color for it.
    Load(l, "R { textcolor0 \"#030303\" }\n");
    // Without the reset, Find would answer from the cached entry and the new textcolor0 would not
    // appear.
    l.ResetCaches();
    EXPECT_EQ(l.Find<Sample>("R"), s);
    EXPECT_EQ(s->textcolor[0], kit::Color(3, 3, 3));
    EXPECT_EQ(s->textcolor[1], kit::Color(2, 2, 2));  // kept from the first skin
}

}  // namespace
