/*
 * Paints the same texts along two paths and compares the pixels byte for byte: PaintFresh builds a
 * new layout for each text, PaintKept goes through CairoDraw and the layouts kept for the thread.
 * Counters such as Made, Relaid, Shaped and Measured then tell whether work was reused or done
 * again. The kept layouts and widths come from ThisThread() and outlive a single test, so the
 * tests clear them and mostly read the counters as differences from an earlier value. The width
 * tests hold GetTextSize against its own first answers and against the extents of a Pango layout.
 */
#include <gtest/gtest.h>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include "kit/draw/DrawCairo.h"
#include "kit/draw/KeptText.h"
#include "kit/draw/PangoFont.h"
#include "kit/draw/TextLayouts.h"
#include "kit/draw/TextUtil.h"

using namespace kit;

namespace {

// A surface the size of the tests' pictures, cleared.
struct Surface {
    static constexpr int kW = 160, kH = 120;
    // The object owns the surface and releases it in its destructor, so surfaces are handed around
    // by reference.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    ~Surface() { cairo_surface_destroy(s); }
    bool operator==(const Surface& b) const {
        // Pending drawing has to reach the image before its bytes are read directly.
        cairo_surface_flush(s);
        cairo_surface_flush(b.s);
        // A row is 160 pixels of 4 bytes with no padding, so the 640 * 120 = 76800 bytes compared
        // are all pixels.
        return std::memcmp(cairo_image_surface_get_data(s), cairo_image_surface_get_data(b.s),
                           size_t(cairo_image_surface_get_stride(s)) * kH) == 0;
    }
};

struct Text {
    int x, y;
    // Borrowed: the characters must outlive every paint that uses them.
    const char* text;
    Font font;
    Color ink;
    int angle = 0;   // tenths of a degree
};

// Painted the way text was before layouts were kept: a context made for the target, the layout
// made anew for each text.
void PaintFresh(Surface& to, const std::vector<Text>& texts) {
    cairo_t* g = cairo_create(to.s);
    for (const Text& t : texts) {
        cairo_save(g);
        cairo_translate(g, t.x, t.y);
        // Cairo turns clockwise for positive angles because y points down, hence the minus: 900
        // becomes -pi/2 and the text runs upwards.
        if (t.angle) cairo_rotate(g, -t.angle * M_PI / 1800.0);
        // Created after the translation and rotation, because the Pango context takes over the
        // transformation that g has at this moment.
        PangoContext* context = pango_cairo_create_context(g);
        cairo_font_options_t* options = cairo_font_options_create();
        // Advances are rounded to whole device pixels, which moves glyphs, so this has to match
        // the kept path for the pixels to agree.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        if (t.font.IsNonAntiAliased()) cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        // Pango copies the options, so they can be destroyed at once. They must be set before the
        // layout is made, since it is shaped with the context's options.
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        PangoLayout* layout = NewTextLayout(t.font, t.text, -1, context);
        cairo_set_source_rgb(g, t.ink.GetR() / 255.0, t.ink.GetG() / 255.0, t.ink.GetB() / 255.0);
        pango_cairo_show_layout(g, layout);
        g_object_unref(layout);
        g_object_unref(context);
        cairo_restore(g);
    }
    cairo_destroy(g);
}

void PaintKept(Surface& to, const std::vector<Text>& texts) {
    cairo_t* g = cairo_create(to.s);
    CairoDraw w(g, Size(Surface::kW, Surface::kH));
    // Drops only this function's reference; the drawing below relies on w holding its own.
    cairo_destroy(g);
    for (const Text& t : texts) w.DrawText(t.x, t.y, t.angle, t.text, t.font, t.ink);
}

}  // namespace

// Eleven texts use six different pairs of text and font. Repeats differ in place, ink or angle,
// none of which may cost another layout.
TEST(TextLayouts, KeptLayoutsPaintTheSamePixelsAndChangesMakeNewOnes) {
    TextLayouts& kept = TextLayouts::ThisThread();
    kept.Clear();
    // The counter is read here and used only through differences, so layouts made by earlier tests
    // do not matter.
    const int made = kept.Made();
    const Font plain = StdFont(13), big = StdFont(17), bold = StdFont(13).Bold();
    const Font aliased = StdFont(13).NonAntiAliased(), cjk = Font().FaceName("宋体").Height(13);
    // Texts painted again at other places, between font, text and anti-aliasing changes.
    const std::vector<Text> texts = {
        {2, 2, "Zhongguo xiangqi", plain, Black()},   {2, 20, "Zhongguo xiangqi", big, Black()},
        {2, 40, "Zhongguo xiangqj", plain, Red()},    {2, 58, "Zhongguo xiangqi", bold, Black()},
        {2, 76, "Zhongguo xiangqi", aliased, Blue()}, {2, 94, "中国象棋 斗地主", cjk, Black()},
        {61, 7, "Zhongguo xiangqi", plain, Green()},  {70, 99, "中国象棋 斗地主", cjk, Black()},
        {40, 80, "Zhongguo xiangqi", aliased, Black()}, {120, 115, "Zhongguo xiangqi", plain, Black(), 900},
        {90, 30, "Zhongguo xiangqi", plain, Black()},
    };
    // Leaves out the last two entries, the turned text and the level one after it. The nine that
    // remain are level and still cover all six pairs.
    const std::vector<Text> level(texts.begin(), texts.end() - 2);
    Surface fresh, first, again, levelFresh, levelAgain;
    PaintFresh(fresh, texts);
    PaintKept(first, texts);
    EXPECT_TRUE(fresh == first) << "the first paint";
    EXPECT_EQ(kept.Made() - made, 6) << "one layout per text and font";
    PaintKept(again, texts);
    EXPECT_TRUE(fresh == again) << "painted again from the kept layouts";
    EXPECT_EQ(kept.Made() - made, 6) << "a text painted again is not laid out again";
    EXPECT_GT(kept.Relaid(), 0) << "turned text lays out again";

    PaintFresh(levelFresh, level);
    // This pass takes up whatever laying out the turned text left to do. The count is read only
    // afterwards, so the next pass must add nothing to it.
    PaintKept(first, level);   // after the turned text
    int relaid = kept.Relaid();
    PaintKept(levelAgain, level);
    EXPECT_TRUE(levelFresh == levelAgain);
    EXPECT_EQ(kept.Relaid(), relaid) << "level text at other places keeps its layout";

    // Announces a change although the fonts stay the same: layouts must be renewed, yet the pixels
    // must equal those painted before.
    pango_font_map_changed(pango_cairo_font_map_get_default());
    Surface changed;
    PaintKept(changed, level);
    EXPECT_TRUE(levelFresh == changed);
    EXPECT_GT(kept.Relaid(), relaid) << "a changed font map lays the kept texts out again";
    // Laying out again renews the entries in place, so no second set of six appears.
    EXPECT_EQ(kept.Count(), 6u);
}

// Plain one-line texts of one font and script, drawn level, are drawn from shaped runs; every
// text, drawn so or from its layout, paints the pixels of a layout made afresh for the target.
TEST(TextLayouts, ShapedLinesPaintAsFreshLayouts) {
    TextLayouts& kept = TextLayouts::ThisThread();
    const Font plain = StdFont(12), cjk = Font().FaceName("宋体").Height(12);
    const Font serif = Font(Font::SERIF, 15).Italic(), mono = Font(Font::MONOSPACE, 11).Bold();
    const struct Case {
        Text text;
        // Whether painting this text is expected to add one to Shaped().
        bool shaped;
    } cases[] = {
        {{3, 4, "Zhongguo xiangqi", plain, Black()}, true},
        {{5, 3, "中国象棋 斗地主", cjk, Black()}, true},
        {{1, 6, "欢乐斗地主 Online", cjk, Blue()}, true},   // two scripts, one font
        {{2, 5, "Online 游戏 2.0 (新)", cjk, Black()}, true},
        {{4, 3, "中国 vs 美国: 3–1!", Font(cjk).Bold(), Red()}, true},
        {{2, 2, "斗地主 (2.0) – «ü» fi ffl", serif, Red()}, false},   // two fonts, baselines lined up
        {{2, 2, "斗地主 ab", serif, Red()}, false},
        {{2, 2, "«Zhongguo» – fi ffl (2.0)", serif, Red()}, true},
        {{0, 5, "e\u0301te\u0301 A\u030A 12:30", mono, Black()}, true},
        {{4, 1, "ไทย हिन्दी 한국어 ✓ Ω", plain, Black()}, false},
        {{3, 3, "象棋 Online", Font(cjk).NonAntiAliased(), Black()}, true},
        {{3, 3, "中国象棋", Font(cjk).NonAntiAliased(), Black()}, true},
        {{6, 7, "象棋大全", Font().FaceName("宋体").Height(27).Bold(), Green()}, true},
        {{2, 2, "tab\tand more", plain, Black()}, false},
        {{2, 2, "two\nlines", plain, Black()}, false},
        {{2, 2, "abc שלום 123", plain, Black()}, false},
        {{2, 2, "underlined 象棋", Font(cjk).Underline(), Black()}, false},
        {{2, 2, "soft\u00ADhyphen", plain, Black()}, false},
        {{2, 2, "象棋\U000F0001 x", cjk, Black()}, true},   // no face has it: a box, drawn by Pango
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the first paint cannot reuse anything and the difference
        // in Shaped() belongs to this text alone.
        kept.Clear();
        const int shaped = kept.Shaped();
        Surface fresh, drawn, again;
        PaintFresh(fresh, {c.text});
        PaintKept(drawn, {c.text});
        PaintKept(again, {c.text});
        EXPECT_TRUE(fresh == drawn) << c.text.text;
        EXPECT_TRUE(fresh == again) << c.text.text << ", painted again";
        // The text was painted twice but may count once at most: the second paint has to use the
        // run kept by the first.
        EXPECT_EQ(kept.Shaped() - shaped, c.shaped ? 1 : 0) << c.text.text;
    }
    // All at once, over each other, at odd places.
    std::vector<Text> all;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Text t = cases[i].text;
        // Spreads the texts so that they overlap unevenly: the entry with i = 6 moves right by 42
        // % 40 = 2 and down by 54.
        t.x += int(i) * 7 % 40;
        t.y += int(i) * 9;
        all.push_back(t);
    }
    kept.Clear();
    Surface fresh, drawn;
    PaintFresh(fresh, all);
    PaintKept(drawn, all);
    EXPECT_TRUE(fresh == drawn);
}

TEST(TextLayouts, TheLeastRecentlyUsedFallOutPastTheCapacity) {
    TextLayouts& kept = TextLayouts::ThisThread();
    kept.Clear();
    Surface s;
    std::vector<Text> texts;
    // Ten more texts than may be kept. The text pointers stay null until the names exist.
    for (size_t i = 0; i < TextLayouts::kCapacity + 10; ++i) texts.push_back({0, 0, nullptr, StdFont(12), Black()});
    std::vector<std::string> names;
    for (size_t i = 0; i < texts.size(); ++i) names.push_back("game " + std::to_string(i));
    // Pointers are taken only once names is complete, because a growing vector moves its strings
    // and short ones carry their characters with them.
    for (size_t i = 0; i < texts.size(); ++i) texts[i].text = names[i].c_str();
    PaintKept(s, texts);
    EXPECT_EQ(kept.Count(), TextLayouts::kCapacity);
    int made = kept.Made();
    PaintKept(s, {texts.back()});
    EXPECT_EQ(kept.Made(), made) << "the most recent is kept";
    // The first ten texts were pushed out, so "game 0" is laid out once more. It pushes out
    // another entry in turn, which is why the count stays at the capacity.
    PaintKept(s, {texts.front()});
    EXPECT_EQ(kept.Made(), made + 1) << "the oldest fell out";
    EXPECT_EQ(kept.Count(), TextLayouts::kCapacity);
}

TEST(TextWidths, KeptWidthsAnswerAsMeasuringAndChangesMeasureAnew) {
    TextWidths& kept = TextWidths::ThisThread();
    kept.Clear();
    const Font plain = StdFont(13), cjk = Font().FaceName("宋体").Height(13);
    // Neighbouring cases differ only in the font, in the last character or in length ("中国象" begins
    // "中国象棋"), so a lookup that ignored one of these would return a wrong width.
    struct Case { String text; Font font; } cases[] = {
        {"Zhongguo xiangqi", plain}, {"Zhongguo xiangqi", StdFont(17)}, {"Zhongguo xiangqi", StdFont(13).Bold()},
        {"Zhongguo xiangqj", plain}, {"中国象棋", cjk}, {"中国象", cjk},
    };
    std::vector<int> fresh;
    for (const Case& c : cases) {
        // Clearing before each text makes these reference widths truly measured ones.
        kept.Clear();
        fresh.push_back(GetTextSize(c.text, c.font).cx);
    }
    kept.Clear();
    const int measured = kept.Measured();
    // The first pass measures all six texts, the second must find each of them kept.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(GetTextSize(cases[i].text, cases[i].font).cx, fresh[i]) << cases[i].text << " pass " << pass;
    EXPECT_EQ(kept.Measured() - measured, int(std::size(cases))) << "each text and font measured once";
    // The first 16 bytes are exactly the first case's text, so the width is found and the count
    // below does not move.
    EXPECT_EQ(GetTextSize("Zhongguo xiangqi!", plain, 16).cx, fresh[0]) << "a prefix is the text it holds";
    EXPECT_EQ(kept.Measured() - measured, int(std::size(cases)));

    // A changed font map may resolve families otherwise: everything is measured again.
    pango_font_map_changed(pango_cairo_font_map_get_default());
    // Asking for one text after the change measures one text, 6 + 1 in total. The other old widths
    // are gone as well, leaving a count of 1.
    EXPECT_EQ(GetTextSize(cases[0].text, cases[0].font).cx, fresh[0]);
    EXPECT_EQ(kept.Measured() - measured, int(std::size(cases)) + 1);
    EXPECT_EQ(kept.Count(), 1u);

    // One call empties both the kept widths and the kept layouts of this thread.
    DropKeptText();
    EXPECT_EQ(kept.Count(), 0u);
    EXPECT_EQ(TextLayouts::ThisThread().Count(), 0u);
}

// A plain line is measured from its shaped runs: the width its layout gives, for texts of one
// font and of several, with kerning, ligatures, marks and scripts that shape.
TEST(TextWidths, PlainLinesMeasureAsTheirLayouts) {
    const Font fonts[] = {StdFont(12), StdFont(9).Bold(), Font(Font::SERIF, 15).Italic(),
                          Font(Font::MONOSPACE, 11), Font().FaceName("宋体").Height(13),
                          Font().FaceName("宋体").Height(27).Bold(), Font().FaceName("宋体").Height(12).NonAntiAliased()};
    const char* texts[] = {"Zhongguo xiangqi", "AVAWAY Ta To", "office affluent fi ffl", "欢乐斗地主",
                           "欢乐斗地主 Online", "中国象棋3D (2.0) – «ü»", "e\u0301te\u0301 A\u030A", "，。！？",
                           "ไทย हिन्दी 한국어 ✓ Ω", "🎮游戏", "   ", "trailing ", "i", "W"};
    TextWidths& kept = TextWidths::ThisThread();
    for (const Font& font : fonts)
        for (const char* text : texts) {
            // Otherwise a width kept from an earlier round could answer in place of the measuring
            // under test.
            kept.Clear();
            PangoLayout* layout = NewTextLayout(font, text, -1);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            g_object_unref(layout);
            // Both edges are rounded to pixels before subtracting. With x = 400 and width = 1200
            // Pango units the edges round to 0 and 2, giving 2, while the width alone would round
            // to 1.
            EXPECT_EQ(GetTextSize(text, font).cx, PANGO_PIXELS(logical.x + logical.width) - PANGO_PIXELS(logical.x))
                << text << " in " << AsString(font);
        }
}
