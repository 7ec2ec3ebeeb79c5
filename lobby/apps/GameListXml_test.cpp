/*
 * Checks the two catalogue parsers, the tree parser's refusal of document types, and the
 * leading-integer reader they depend on. Small literal texts cover the mapping from elements to
 * groups and games, while generated ones push past the caps on games, groups, nesting and name
 * length. Failure cases start from a model or menu that already holds an entry, because a parser
 * must leave its output untouched unless the whole text was accepted.
 */
#include "lobby/apps/GameListXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lobby {
namespace {

// Mixes regular entries with odd ones: ids with blanks, letters or a minus sign, unknown elements,
// a group without a name, and a group holding both a game of its own and sub-groups.
const char kList[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<gamelist>
  <app><id>7</id><name>根游戏</name><url>http://apps.site.test/7</url></app>
  <type name="角色扮演">
    <app><id> 101abc</id><name>星际农场</name><logo>http://img.site.test/101.png</logo>
         <logo75>http://img.site.test/101-75.png</logo75><url>http://apps.site.test/101</url><extra>x</extra></app>
    <app><id>-5</id><name>负</name></app>
    <note><app><id>999</id></app></note>
  </type>
  <type>
    <app><id>x1</id></app>
    <type name="a"><app><id>1</id></app><app><id>2</id></app></type>
    <type name="b"><app><id>3</id></app></type>
  </type>
</gamelist>)";

TEST(GameListXml, BuildsTheGroupTree) {
    GameListModel model;
    model.root.name = "kept";
    // The fourth value is the name. This entry must vanish, since a successful parse replaces the
    // items but keeps the root's name.
    model.root.items.push_back(AppItem{42, "", "", "old", ""});
    ASSERT_TRUE(ParseGameListXml(kList, model));
    const AppGroup& root = model.root;
    EXPECT_EQ(root.name, "kept");
    ASSERT_EQ(root.items.size(), 1u);
    EXPECT_EQ(root.items[0].id, 7);
    // The root counts only its own games; the 2 and 3 of its sub-groups are not added.
    EXPECT_EQ(root.count, 1);
    ASSERT_EQ(root.subgroups.size(), 2u);

    const AppGroup& rpg = root.subgroups[0];
    EXPECT_EQ(rpg.name, "角色扮演");
    EXPECT_EQ(rpg.count, 2);
    ASSERT_EQ(rpg.items.size(), 2u);  // the "app" inside "note" is skipped with it
    // Written as " 101abc": leading blanks are skipped and reading stops at the first letter.
    EXPECT_EQ(rpg.items[0].id, 101);
    EXPECT_EQ(rpg.items[0].name, "星际农场");
    EXPECT_EQ(rpg.items[0].logo, "http://img.site.test/101.png");
    EXPECT_EQ(rpg.items[0].logo75, "http://img.site.test/101-75.png");
    EXPECT_EQ(rpg.items[0].url, "http://apps.site.test/101");
    EXPECT_EQ(rpg.items[1].id, -5);
    EXPECT_EQ(rpg.items[1].url, "");

    const AppGroup& nested = root.subgroups[1];
    EXPECT_EQ(nested.name, "type_no_name");
    EXPECT_EQ(nested.count, 3);  // sum of sub-groups; its own direct game is not counted
    ASSERT_EQ(nested.items.size(), 1u);
    // "x1" has no leading digits, so the id is 0, yet the element was present and the game is
    // kept.
    EXPECT_EQ(nested.items[0].id, 0);
    EXPECT_EQ(nested.subgroups[0].count, 2);
    EXPECT_EQ(nested.subgroups[1].count, 1);

    // Compares addresses: the result points at the item inside the model, not at a copy.
    EXPECT_EQ(FindAppInGroup(3, root), &nested.subgroups[1].items[0]);
    EXPECT_EQ(FindAppInGroup(12345, root), nullptr);
}

TEST(GameListXml, RejectsOtherDocumentsUnchanged) {
    // In turn: no root at all, plain text, mismatched tags, and well-formed XML whose root has
    // another name.
    const char* bad[] = {"", "not xml", "<gamelist><app></gamelist>", "<menulist host=\"x\"/>"};
    for (const char* text : bad) {
        GameListModel model;
        model.root.items.push_back(AppItem{1, "", "", "keep", ""});
        EXPECT_FALSE(ParseGameListXml(text, model)) << text;
        ASSERT_EQ(model.root.items.size(), 1u);
        EXPECT_EQ(model.root.items[0].name, "keep");
    }
    GameListModel empty;
    empty.root.items.push_back(AppItem{});
    // An empty list is a valid answer, unlike the texts above, so it clears the items.
    EXPECT_TRUE(ParseGameListXml("<gamelist/>", empty));
    EXPECT_TRUE(empty.root.items.empty());
}

// A hostile answer keeps no more than the caps: empty games cost no record, and games or groups
// past the caps are skipped while those before them stay.
TEST(GameListXml, KeepsBoundedGamesAndGroups) {
    std::string empties = "<gamelist><app><id>1</id></app>";
    // These have no fields and must not use up the cap of 10000 games either, or the game in group
    // "g" after them would be skipped.
    for (int i = 0; i < 1000000; ++i) empties += "<app/>";
    empties += "<type name=\"g\"><app><name/></app></type></gamelist>";
    GameListModel model;
    ASSERT_TRUE(ParseGameListXml(empties, model));
    ASSERT_EQ(model.root.items.size(), 1u);
    EXPECT_EQ(model.root.count, 1);
    ASSERT_EQ(model.root.subgroups.size(), 1u);
    EXPECT_EQ(model.root.subgroups[0].items.size(), 1u) << "a game with an empty field is still a game";

    std::string many = "<gamelist>";
    // The cap lets 1000 of these 1010 groups in, and the other ten are skipped along with their
    // games. That uses 1000 of the 10000 games, so of the games that follow only ids 0 to 8999
    // fit.
    for (size_t i = 0; i < kMaxCatalogueGroups + 10; ++i) many += "<type><app><id>7</id></app></type>";
    for (size_t i = 0; i < kMaxCatalogueGames; ++i) many += "<app><id>" + std::to_string(i) + "</id></app>";
    many += "</gamelist>";
    ASSERT_TRUE(ParseGameListXml(many, model));
    EXPECT_EQ(model.root.subgroups.size(), kMaxCatalogueGroups);
    EXPECT_EQ(model.root.items.size(), kMaxCatalogueGames - kMaxCatalogueGroups);
    EXPECT_EQ(model.root.items.back().id, int(kMaxCatalogueGames - kMaxCatalogueGroups - 1));

    std::string menu = "<menu host=\"h\">";
    // The <= writes one game more than the cap.
    for (size_t i = 0; i <= kMaxCatalogueGames; ++i) menu += "<a id=\"1\"/>";
    menu += "</menu>";
    std::vector<AppItem> items;
    ASSERT_TRUE(ParseAppMenuXml(menu, items));
    EXPECT_EQ(items.size(), kMaxCatalogueGames);

    std::string deep = "<gamelist>";
    // The text is well-formed, so only its depth can fail it. The root counts as a level: 255
    // nested groups fit under it and the next one stops the reader.
    for (int i = 0; i < 300; ++i) deep += "<type>";
    for (int i = 0; i < 300; ++i) deep += "</type>";
    EXPECT_FALSE(ParseGameListXml(deep + "</gamelist>", model)) << "nesting is bounded";
}

TEST(GameListXml, ExternalEntitiesAreNeverLoaded) {
    auto tree = ParseXmlTree("<!DOCTYPE g [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><g>&e;</g>");
    EXPECT_FALSE(tree) << "a document type is refused before its entity could be read";
}

// Declarations let a small text expand into a large one when it is read: every reader refuses a
// document type, whatever it declares, and keeps what it had.
TEST(GameListXml, DocumentTypesAreRefusedByEveryReader) {
    const std::string big(4000, 'x');
    std::string uses;
    for (int i = 0; i < 250; ++i) uses += "&e;";  // 1 MB from 1 KB
    // Each level names the one below ten times, so the last would expand to 8 * 10^5 = 800000
    // characters. That level is called plain "e" so that the cases can share the reference "&e;".
    std::string nested = "<!DOCTYPE r [<!ENTITY e0 \"xxxxxxxx\">";
    for (int level = 1; level <= 5; ++level) {  // 10^5 times e0
        std::string lower = "&e" + std::to_string(level - 1) + ";";
        std::string ten;
        for (int i = 0; i < 10; ++i) ten += lower;
        nested += "<!ENTITY " + std::string(level == 5 ? "e" : "e" + std::to_string(level)) + " \"" + ten + "\">";
    }
    nested += "]>";
    // The declaration goes before the root and the name into a game's name element. The last case
    // declares nothing inside its document type, so the type alone must be enough for a refusal.
    struct Case {
        std::string declaration, name;
    } cases[] = {
        {"<!DOCTYPE r [<!ENTITY e \"" + big + "\">]>", uses},
        {nested, "&e;"},
        {"<!DOCTYPE r [<!ATTLIST type name CDATA \"" + big + "\">]>", "n"},  // a default for every group
        {"<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>", "&e;"},
        {"<!DOCTYPE gamelist>", "n"},
    };
    std::string groups;
    // None has a name attribute, so a declared default of 4000 characters would apply to all 100
    // of them.
    for (int i = 0; i < 100; ++i) groups += "<type/>";
    for (const Case& c : cases) {
        // The id appears both as attribute and as child element, which makes this a game to the
        // menu parser and to the game-list parser alike.
        const std::string app = "<app id=\"1\"><id>1</id><name>" + c.name + "</name></app>";
        EXPECT_FALSE(ParseXmlTree(c.declaration + "<r>" + app + groups + "</r>")) << c.declaration;

        GameListModel model;
        model.root.items.push_back(AppItem{42, "", "", "kept", ""});
        EXPECT_FALSE(ParseGameListXml(c.declaration + "<gamelist>" + app + groups + "</gamelist>", model));
        ASSERT_EQ(model.root.items.size(), 1u);
        EXPECT_TRUE(model.root.items[0].name == "kept");
        EXPECT_TRUE(model.root.subgroups.empty());

        std::vector<AppItem> menu{AppItem{1, "", "", "kept", ""}};
        EXPECT_FALSE(ParseAppMenuXml(c.declaration + "<menu host=\"h\">" + app + "</menu>", menu));
        ASSERT_EQ(menu.size(), 1u);
        EXPECT_TRUE(menu[0].name == "kept");
    }
}

// Counts the bytes that start a character by leaving out UTF-8 continuation bytes, those of the
// form 10xxxxxx. For "\xe6\x98\x9f" only the first byte counts, giving 1.
size_t CountChars(const std::string& utf8) {
    size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
}

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// Names that would cost every paint are kept to their first characters, never cut inside one.
TEST(GameListXml, NamesAreCutOnACharacterBoundary) {
    // The two strings differ only where references are used: "&amp;&#x661f;" is read as two
    // characters in four bytes. Its 300 repeats make 600 characters, of which 128 pairs are kept.
    // Since such text can arrive in pieces, the limit has to hold across them and not for each
    // piece.
    struct Case {
        const char* what;
        std::string written, read;  // as in the text, as the reader gets it
    } cases[] = {
        {"combining marks", "Z" + Repeat("\xcc\x81", 200000), "Z" + Repeat("\xcc\x81", 200000)},
        {"line ends", Repeat("a\n", 50000), Repeat("a\n", 50000)},
        {"joiners", Repeat("\xe2\x80\x8d", 100000), Repeat("\xe2\x80\x8d", 100000)},
        {"embeddings", Repeat("\xe2\x80\xab", 4096), Repeat("\xe2\x80\xab", 4096)},
        {"four-byte characters", Repeat("\xf0\x9f\x8e\xae", 300), Repeat("\xf0\x9f\x8e\xae", 300)},
        {"references, one piece each", Repeat("&amp;&#x661f;", 300), Repeat("&\xe6\x98\x9f", 300)},
        {"a whole name", "\xe6\x98\x9f\xe6\xb5\xb7\xe4\xbc\xa0\xe8\xaf\xb4", "\xe6\x98\x9f\xe6\xb5\xb7\xe4\xbc\xa0\xe8\xaf\xb4"},
        {"exactly the limit", Repeat("n", int(kMaxCatalogueNameChars)), Repeat("n", int(kMaxCatalogueNameChars))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 100000 joiners come down to 256, while the whole name of four characters stays at four.
        const size_t expected = std::min(CountChars(c.read), kMaxCatalogueNameChars);
        auto expectCut = [&](const std::string& name) {
            EXPECT_EQ(CountChars(name), expected);
            // Comparing inside EXPECT_TRUE keeps a failure from printing strings of up to 400001
            // bytes.
            EXPECT_TRUE(c.read.compare(0, name.size(), name) == 0) << "a prefix of the name";
            // Either nothing was cut, or the first byte dropped starts a new character. For the
            // four-byte case the cut falls after 256 * 4 = 1024 bytes.
            EXPECT_TRUE(name.size() == c.read.size() || (static_cast<unsigned char>(c.read[name.size()]) & 0xc0) != 0x80)
                << "ends on a character's end";
        };
        GameListModel model;
        // The same name is sent as an attribute and as element text, which reach the reader by
        // different routes but share one limit.
        ASSERT_TRUE(ParseGameListXml("<gamelist><type name=\"" + c.written + "\"><app><name>" + c.written +
                                     "</name></app></type></gamelist>", model));
        ASSERT_EQ(model.root.subgroups.size(), 1u);
        if (c.written.find('\n') == std::string::npos) expectCut(model.root.subgroups[0].name);  // attributes fold line ends
        ASSERT_EQ(model.root.subgroups[0].items.size(), 1u);
        expectCut(model.root.subgroups[0].items[0].name);

        std::vector<AppItem> menu;
        ASSERT_TRUE(ParseAppMenuXml("<menu host=\"h\"><app id=\"1\"><name>" + c.written + "</name></app></menu>", menu));
        ASSERT_EQ(menu.size(), 1u);
        expectCut(menu[0].name);
    }
}

// A sign is accepted, text without leading digits gives 0, and values beyond the range of int stop
// at its ends instead of wrapping.
TEST(GameListXml, LeadingIntegers) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"42", 42}, {"  +17x", 17}, {"-3", -3}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
}

TEST(GameListXml, MenuList) {
    // What makes a child a game here is its id attribute, not its element name, so "game" counts
    // and the third child does not.
    const char text[] = R"(<menu host="http://apps.site.test">
      <app id="101"><name>星海传说</name><logo>s.png</logo><logo75>l.png</logo75><url>http://g.site.test/101/</url></app>
      <game id=" +12ab"><id>99</id><name>十二</name><other>x</other></game>
      <app><id>5</id><name>no id attribute</name></app>
      <app id="ab"/>
    </menu>)";
    std::vector<AppItem> menu{AppItem{1, "", "", "old", ""}};
    ASSERT_TRUE(ParseAppMenuXml(text, menu));
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].id, 101);
    EXPECT_EQ(menu[0].name, "星海传说");
    EXPECT_EQ(menu[0].logo, "s.png");
    EXPECT_EQ(menu[0].logo75, "l.png");
    EXPECT_EQ(menu[0].url, "http://g.site.test/101/");
    EXPECT_EQ(menu[1].id, 12);  // the attribute counts, not an "id" element
    EXPECT_EQ(menu[1].name, "十二");
    // "ab" reads as 0, and the element has no fields. Unlike in a game list, such an entry is
    // kept.
    EXPECT_EQ(menu[2].id, 0);
    EXPECT_EQ(menu[2].name, "");

    // The second text has an acceptable root and fails only at its end, where the closing tag is
    // absent, so the menu may be replaced only once the whole text has been read.
    for (const char* bad : {"<menu><app id=\"1\"/></menu>", "<menu host=\"x\">", "<html><body>error</body></html>", ""}) {
        std::vector<AppItem> kept{AppItem{1, "", "", "keep", ""}};
        EXPECT_FALSE(ParseAppMenuXml(bad, kept)) << bad;
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].name, "keep");
    }
    std::vector<AppItem> emptied{AppItem{}};
    // The root's name is free, and host needs only to be present. A menu without games is a
    // success and empties the list.
    EXPECT_TRUE(ParseAppMenuXml("<list host=\"\"/>", emptied));
    EXPECT_TRUE(emptied.empty());
}

}  // namespace
}  // namespace lobby
