/*
 * Runs the direct value parsers against one small skin whose keys each hold a valid or broken
 * text. Two pictures are registered in the image store beforehand, and other names go to an
 * in-memory map of files. The colorizer leaves a visible mark, one more red in a colour or a hot
 * spot at 99,99 in a picture, so an expected value also tells whether colorizing ran. Many failure
 * cases start from a known value and check that the parser left it alone.
 */
#include <gtest/gtest.h>
#include <sstream>
#include "base/loader/DataLoader.h"
#include "base/loader/ValueText.h"
#include "kit/draw/ChPaint.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/PNGEncoder.h"
#include "kit/image/ImageOps.h"

namespace {

using qvbase::DataLoader;

// Serves picture files from a map of name -> bytes.
struct SourceLoader : DataLoader {
    // Keyed without the '@', which ParseImageAt strips before it asks for a source.
    std::map<std::string, std::string> files;
    bool LoadSource(const std::string& name, std::ostream& out) override {
        auto it = files.find(name);
        if (it == files.end()) return false;
        out << it->second;
        return true;
    }
};

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the calling
// test carries on.
void Load(DataLoader& l, const std::string& text) {
    std::istringstream in(text);
    ASSERT_TRUE(l.LoadStream(in)) << text;
}

// Values with spaces must be quoted, since an unquoted INFO value ends at white space; the blanks
// of i1 and i2 reach the parser only this way.
constexpr const char* kSkin = R"(
c1 "#005EAC"
c2 "#"
c5 "#12345"
c7 "#1234567"
cat "@#102030"
tint "#102030"
tint-nocolorize true
img "@sb1.png[3,3]"
bare sb1.png
bare2 sb1.png
bare2-nocolorize true
argb "#00000000[7,8,8,8]"
nul null
black "#000000"
look "@sb1.png"
{ with "@over.png" }
loop1 loop2
loop2 loop1
pos1 "right[0,40]"
pos2 "right 0 40"
pos3 right
pos4 "[-100,-100]"
pos5 "minsize[1,2]"
pos6 "maxsize[1,2]"
pos7 "stdsize[1,2]"
pos8 "size[0,"
pos9 "x[1,2]"
pos10 "[1]"
T True
t true
f false
sz "[1]"
sz2 "[3,4]"
rc "[1,2,3]"
rc4 "[1,2,3,4]"
empty ""
i1 " 5"
i2 "5 "
i3 1.5
i4 0x10
i5 -3
i6 +7
b1 A
b2 12
)";

kit::Image Picture(int cx, int cy) {
    kit::ImageBuffer b{cx, cy};
    b.Fill(kit::RGBA{1, 2, 3, 255});
    return kit::Image(b);
}

// The framework builds a new fixture for each test, so files and cache entries added by one test
// never reach another.
struct ParsersTest : ::testing::Test {
    SourceLoader l;
    kit::Image sb1 = Picture(5, 6);
    kit::Image over = Picture(2, 2);
    void SetUp() override {
        Load(l, kSkin);
        // The first GetImage finds no such file and leaves an empty entry marked loaded; the
        // assignment fills it, and later lookups return it without asking the source.
        l.GetImage("@sb1.png") = sb1;
        l.GetImage("@over.png") = over;
        // A colorizer that marks what passed through it.
        l.SetColorizer([](kit::Color c) { return IsNull(c) ? c : kit::Color(c.GetR() + 1, c.GetG(), c.GetB()); },
                       [](const kit::Image& img) { return kit::WithHotSpot(img, 99, 99); });
    }
};

// With the colorizer on, "#005EAC" (0, 94, 172) must come out as (1, 94, 172). Rows that expect
// the plain colour prove that colorizing was skipped.
TEST_F(ParsersTest, Colors) {
    struct Case {
        const char* key;
        bool ok;
        kit::Color expect;
    } cases[] = {
        {"c1", true, kit::Color(1, 94, 172)},           // colorized
        {"c2", true, kit::Color()},                    // "#" alone is Null
        {"c5", false, {}},
        {"c7", false, {}},
        {"#000000", true, kit::Color(1, 0, 0)},         // the key itself as a literal
        {"cat", true, kit::Color(0x10, 0x20, 0x30)},    // "@" turns colorizing off
        {"@#000000", true, kit::Color(0, 0, 0)},
        {"tint", true, kit::Color(0x10, 0x20, 0x30)},   // "-nocolorize" companion
        {"missing", false, {}},
    };
    for (const Case& c : cases) {
        // No row expects this colour on success, so finding it afterwards means out was not
        // written.
        kit::Color out = kit::Color(7, 7, 7);
        EXPECT_EQ(l.ParseColor(c.key, out), c.ok) << c.key;
        EXPECT_EQ(out, c.ok ? c.expect : kit::Color(7, 7, 7)) << c.key;
    }
}

TEST_F(ParsersTest, SolidImagesFromArgbTexts) {
    kit::Image img;
    ASSERT_TRUE(l.ParseImage("argb", img));
    // The expected sizes fit the sum of opposite spots plus 2: 7+8+2 by 8+8+2 here, 3+3+2 by 4+4+2
    // for "[3,4]" below, and 2 by 2 without spots.
    EXPECT_EQ(img.GetSize(), kit::Size(17, 18));
    EXPECT_EQ(img.GetHotSpot(), kit::Point(7, 8));
    EXPECT_EQ(img.Get2ndSpot(), kit::Point(8, 9));
    EXPECT_EQ(img.GetPixel(0, 0).a, 0);

    ASSERT_TRUE(l.ParseImage("#80FF0000", img));
    EXPECT_EQ(img.GetSize(), kit::Size(2, 2));
    // Alpha 0x80 is 128, and full red scaled by it is 128 as well.
    EXPECT_EQ(img.GetPixel(1, 1), (kit::RGBA{0, 0, 128, 128}));  // premultiplied

    ASSERT_TRUE(l.ParseImage("#FF000000[3,4]", img));
    EXPECT_EQ(img.GetSize(), kit::Size(8, 10));
    EXPECT_EQ(img.GetHotSpot(), kit::Point(3, 4));

    // In turn: six digits, which make a colour but no picture, seven digits, a huge spot, negative
    // spots and an empty key.
    for (const char* bad : {"#000000", "#FF00000", "#FF000000[100000,1]", "#FF000000[-5,-5]", ""}) {
        kit::Image keep = sb1;
        EXPECT_FALSE(l.ParseImage(bad, keep)) << bad;
        EXPECT_EQ(keep, sb1) << bad;
    }
}

TEST_F(ParsersTest, NamedPictures) {
    kit::Image img;
    // The node's value starts with '@', so it is fetched as the store entry "@sb1.png[3,3]", whose
    // own load adds the spots to the registered picture.
    ASSERT_TRUE(l.ParseImage("img", img));  // registered picture with a hot spot, not colorized
    EXPECT_TRUE(img.IsSame(kit::WithHotSpot(sb1, 3, 3)));

    ASSERT_TRUE(l.ParseImage("bare", img));  // a bare name is "@" + name + ... colorized
    EXPECT_EQ(img.GetHotSpot(), kit::Point(99, 99));
    ASSERT_TRUE(l.ParseImage("bare2", img));
    // The companion flag "bare2-nocolorize" keeps the colorizer's hot spot off, so the registered
    // picture comes back unchanged.
    EXPECT_EQ(img, sb1);

    kit::Image keep = sb1;
    EXPECT_FALSE(l.ParseImage("nul", keep));      // "null" is no picture
    // loop1 leads to loop2 and back, with no picture behind either name, until the depth limit
    // answers false.
    EXPECT_FALSE(l.ParseImage("loop1", keep));    // names naming each other end
    EXPECT_FALSE(l.ParseImage("@absent.png", keep));
    EXPECT_EQ(keep, sb1);

    // An unregistered name is read through the source and decoded.
    l.files["file.png"] = "not a picture";
    EXPECT_FALSE(l.ParseImage("@file.png", keep));
    l.files["good.png"] = kit::PNGEncoder().SaveString(Picture(3, 7));
    // Without spots a "@name" key is read straight from the source, so a file added just before is
    // seen without resetting any cache.
    ASSERT_TRUE(l.ParseImage("@good.png", img));
    EXPECT_EQ(img.GetSize(), kit::Size(3, 7));
    ASSERT_TRUE(l.ParseImage("@absent.png[1,2]", img));  // spots on nothing still succeed
    EXPECT_TRUE(img.IsEmpty());
}

TEST_F(ParsersTest, Values) {
    // Starts non-void, so a void value afterwards shows that "null" was really written.
    kit::Value v = 5;
    ASSERT_TRUE(l.ParseValue("nul", v));
    EXPECT_TRUE(v.IsVoid());
    ASSERT_TRUE(l.ParseValue("black", v));
    // "#000000" parses as a colour but is too short for a solid picture, so the colour stays;
    // "argb" below parses as a picture, which takes precedence.
    EXPECT_TRUE(v.Is<kit::Color>());
    ASSERT_TRUE(l.ParseValue("argb", v));
    EXPECT_TRUE(v.Is<kit::Image>());
    EXPECT_EQ(v.To<kit::Image>().GetSize(), kit::Size(17, 18));
    kit::Value keep = 5;
    EXPECT_FALSE(l.ParseValue("missing", keep));
    EXPECT_FALSE(l.ParseValue("", keep));
    EXPECT_EQ(keep, 5);

    // The node's own picture becomes the look, and its member "with" the image laid over it at
    // offset 0,0.
    ASSERT_TRUE(l.ParseValue("look", v));
    ASSERT_TRUE(v.Is<kit::LookWith>());
    const kit::LookWith lw = v.To<kit::LookWith>();
    EXPECT_EQ(lw.img, over);
    EXPECT_EQ(lw.offset, kit::Point(0, 0));
    EXPECT_EQ(lw.look.To<kit::Image>(), sb1);
}

TEST_F(ParsersTest, LogicalCoordinatesAndScalars) {
    struct Pos {
        const char* key;
        bool ok;
        int align, a, b;
    } pos[] = {
        {"pos1", true, 2, 0, 40}, {"pos2", true, 2, 0, 40}, {"pos3", false, 0, 0, 0},
        {"pos4", true, 1, -100, -100}, {"pos5", true, 0, 1, 2}, {"pos6", true, 3, 1, 2},
        {"pos7", true, 2, 1, 2}, {"pos8", false, 0, 0, 0}, {"pos9", false, 0, 0, 0},
        {"pos10", false, 0, 0, 0}, {"missing", false, 0, 0, 0},
    };
    // ParseLogcText takes the text rather than a key, so each value is fetched first; a missing
    // node gives an empty text, which must fail too. Outputs are compared only on success, so
    // nothing is promised about them after a failure.
    for (const Pos& p : pos) {
        int align = -1, a = 0, b = 0;
        EXPECT_EQ(qvbase::ParseLogcText(l.GetValue(p.key), align, a, b), p.ok) << p.key;
        if (p.ok) {
            EXPECT_EQ(std::make_tuple(align, a, b), std::make_tuple(p.align, p.a, p.b)) << p.key;
        }
    }

    bool flag = false;
    EXPECT_FALSE(l.ParseBool("T", flag));
    // The parse stands left of && so that flag is read only after it was written.
    EXPECT_TRUE(l.ParseBool("t", flag) && flag);
    EXPECT_TRUE(l.ParseBool("f", flag) && !flag);
    EXPECT_FALSE(l.ParseBool("empty", flag));

    kit::Size sz;
    EXPECT_FALSE(l.ParseSize("sz", sz));
    EXPECT_TRUE(l.ParseSize("sz2", sz));
    EXPECT_EQ(sz, kit::Size(3, 4));
    kit::Rect rc;
    EXPECT_FALSE(l.ParseRect("rc", rc));
    EXPECT_TRUE(l.ParseRect("rc4", rc));
    EXPECT_EQ(rc, kit::Rect(1, 2, 3, 4));
    kit::String s = "x";
    // An empty text is a valid string, though the same node is refused as a flag above; s starts
    // as "x" to show that it is overwritten.
    EXPECT_TRUE(l.ParseString("empty", s));
    EXPECT_EQ(s, "");

    struct Int {
        const char* key;
        bool ok;
        int v;
    } ints[] = {{"i1", false, 0}, {"i2", false, 0}, {"i3", false, 0}, {"i4", false, 0},
                {"i5", true, -3}, {"i6", true, 7}, {"missing", false, 0}};
    // 42 is expected by no successful row, so it reveals a write made by a failed parse.
    for (const Int& c : ints) {
        int v = 42;
        EXPECT_EQ(l.ParseInt(c.key, v), c.ok) << c.key;
        EXPECT_EQ(v, c.ok ? c.v : 42) << c.key;
    }
    unsigned char ch = 0;
    EXPECT_TRUE(l.ParseByte("b1", ch));
    EXPECT_EQ(ch, 65);
    EXPECT_FALSE(l.ParseByte("b2", ch));
    EXPECT_FALSE(l.ParseByte("empty", ch));
}

TEST(ReadInts, SkipsAnythingButDigitsAndMinus) {
    int v[4] = {};
    EXPECT_EQ(qvbase::ReadInts("[0, 0]", v, 4), 2);
    // The '-' before "b" has no digit after it and is skipped, 3 and -4 are stored, and
    // 99999999999 does not fit an int and is not counted.
    EXPECT_EQ(qvbase::ReadInts("a-b3,-4x99999999999", v, 4), 2);
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], -4);
    EXPECT_EQ(qvbase::ReadInts("", v, 4), 0);
}

}  // namespace
