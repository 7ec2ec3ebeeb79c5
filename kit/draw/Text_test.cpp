/*
 * Checks fonts, measuring, drawing, wrapping and labels mostly by relations, not fixed pixel
 * values: expected sizes are computed from the same fonts through GetTextSize and GetCy. Drawing
 * goes into an ImageDraw, and Inked and RightInk then look for ink in the regions where text
 * should or should not be. The wrapping tests derive the number of lines from the height that
 * GetTLTextSize returns. The last test feeds generated texts and bounds the work through the
 * Measured counter of the thread's TextWidths.
 */
#include <gtest/gtest.h>
#include <functional>
#include "kit/core/WString.h"
#include "kit/draw/ImageDraw.h"
#include "kit/draw/PangoFont.h"
#include "kit/draw/TextUtil.h"

using namespace kit;

namespace {

int Inked(const Image& img, Rect r = Rect(0, 0, 10000, 10000)) {
    int n = 0;
    // Clipping to the image lets the default rectangle stand for the whole picture and lets
    // callers pass regions that reach past its edge.
    r = r & Rect(img.GetSize());
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) n += img[y][x].a > 64;
    // The alpha threshold leaves out faint anti-aliased edges.
    return n;
}

// Rightmost column holding ink, -1 for none.
int RightInk(const Image& img) {
    int right = -1;
    for (int y = 0; y < img.GetHeight(); y++)
        for (int x = 0; x < img.GetWidth(); x++)
            if (img[y][x].a > 64) right = std::max(right, x);
    return right;
}

}  // namespace

TEST(Font, MetricsGrowWithHeightAndBoldIsWider) {
    Font small = StdFont(10), large = StdFont(24);
    EXPECT_GT(small.GetCy(), 0);
    EXPECT_GT(large.GetCy(), small.GetCy());
    EXPECT_GE(large.GetCy(), 24);
    EXPECT_GT(GetTextSize("Hello world", large).cx, GetTextSize("Hello world", small).cx);
    EXPECT_GE(GetTextSize("Hello world", StdFont(14).Bold()).cx, GetTextSize("Hello world", StdFont(14)).cx);
    // Empty text has no width but keeps the height of a line.
    EXPECT_EQ(GetTextSize("", small), Size(0, small.GetCy()));
    EXPECT_EQ(GetTextSize("abcdef", small, 3).cx, GetTextSize("abc", small).cx);
    EXPECT_EQ(GetTextSize(WString(u"abc"), small).cx, GetTextSize("abc", small).cx);
    EXPECT_GT(small.GetWidth('W'), small.GetWidth('i'));
}

TEST(Font, FaceNamesBecomeStableIndicesAndCjkFacesMapToAnInstalledFace) {
    Font a = Font().FaceName("宋体");
    Font b = Font().FaceName("宋体");
    EXPECT_EQ(a.GetFace(), b.GetFace());
    // Faces known by name get indices after the built-in ones.
    EXPECT_GT(a.GetFace(), Font::MONOSPACE);
    EXPECT_EQ(a.GetFaceName(), "宋体");
    EXPECT_EQ(a.GetFamily(), "WenQuanYi Zen Hei");
    EXPECT_EQ(Font().FaceName("SimSun").GetFamily(), "WenQuanYi Zen Hei");
    EXPECT_EQ(Font().FaceName("DejaVu Sans").GetFamily(), "DejaVu Sans");
    EXPECT_EQ(Font(Font::MONOSPACE, 12).GetFamily(), "monospace");
    // An index that was never given out yields an empty name.
    EXPECT_EQ(Font::GetFaceName(100000), "");
}

TEST(Font, StandardFontHeightFollowsSetStdFont) {
    // The standard font is shared by the whole program, so it is put back at the end; otherwise
    // later tests would measure with a height of 15.
    Font saved = StdFont();
    SetStdFont(StdFont().Height(15));
    EXPECT_EQ(Font().GetHeight(), 15);
    EXPECT_EQ(StdFont().GetHeight(), 15);
    SetStdFont(saved);
}

TEST(Text, ChineseInSongTiFacePaintsInk) {
    Font font = Font().FaceName("宋体").Height(16);
    String text = "欢迎来到游戏大厅";
    Size sz = GetTextSize(text, font);
    EXPECT_GT(sz.cx, 8 * 10);   // eight full-width characters
    // Leaves a margin of two pixels on each side of the text drawn at (2, 2).
    ImageDraw w(sz.cx + 4, sz.cy + 4);
    w.DrawText(2, 2, text, font, Black());
    Image img = w;
    EXPECT_GT(Inked(img), 8 * 20);
    // Every character has a glyph in the face the renderer picked (no replacement boxes).
    PangoLayout* layout = NewTextLayout(font, text.c_str(), text.GetLength());
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
    g_object_unref(layout);
    // A Latin face that is not installed still finds the Chinese glyphs through fallback.
    layout = NewTextLayout(Font().FaceName("Tahoma").Height(12), text.c_str(), text.GetLength());
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
    g_object_unref(layout);
    // Ink in both halves shows that the characters are spread over the measured width.
    EXPECT_GT(Inked(img, Rect(0, 0, sz.cx / 2, 100)), 40);
    EXPECT_GT(Inked(img, Rect(sz.cx / 2, 0, sz.cx + 4, 100)), 40);
}

TEST(Text, DrawnWidthMatchesMeasuredWidth) {
    Font font = StdFont(14);
    String text = "Measured text";
    ImageDraw w(300, 40);
    w.DrawText(0, 0, text, font, Black());
    int right = RightInk(w);
    int cx = GetTextSize(text, font).cx;
    EXPECT_LE(right, cx + 1);
    // The last glyph's ink may end before its advance does, so a few pixels are allowed.
    EXPECT_GE(right, cx - 4);
}

TEST(Text, EllipsisCutsToWhatFits) {
    Font font = StdFont(14);
    String text = "A fairly long caption that cannot fit";
    // Room for "A fairly" and two pixels. With "..." the cut has to come earlier, since the dots
    // must fit into the same width.
    int cx = GetTextSize("A fairly", font).cx + 2;
    ImageDraw w(300, 30);
    DrawTextEllipsis(w, 0, 0, cx, text, "", font, Black());
    EXPECT_LE(RightInk(w), cx);
    ImageDraw dots(300, 30);
    DrawTextEllipsis(dots, 0, 0, cx, text, "...", font, Black());
    EXPECT_LE(RightInk(dots), cx);
    EXPECT_EQ(FitTextBytes(text, 0, font), 0);
    EXPECT_EQ(FitTextBytes(text, 100000, font), text.GetLength());
    // Multi-byte characters are never split.
    String cjk = "游戏大厅";
    // 0x6e38 is the first character, "游". One pixel more than its width leaves no room for the
    // second, so the answer is its three UTF-8 bytes.
    int fit = FitTextBytes(cjk, Font().FaceName("宋体").Height(16).GetWidth(0x6e38) + 1, Font().FaceName("宋体").Height(16));
    EXPECT_EQ(fit, 3);
}

TEST(Text, TabAndLineTextBreaksLinesAndWraps) {
    Font font = StdFont(12);
    int cy = font.GetCy();
    EXPECT_EQ(GetTLTextSize("one\ntwo\nthree", font).cy, 3 * cy);
    EXPECT_EQ(GetTLTextSize("three", font).cx, GetTextSize("three", font).cx);
    int tab = 4 * font.GetWidth('x');
    // "a" is narrower than four 'x', so the tab ends at the first stop and "b" starts there.
    EXPECT_EQ(GetTLTextSize("a\tb", font).cx, tab + GetTextSize("b", font).cx);
    // Two words fill a line exactly; the blank after them may hang past the end, so four words
    // need two lines.
    int cx = GetTextSize("word word", font).cx;
    EXPECT_EQ(GetTLTextSize("word word word word", font, cx).cy, 2 * cy);
    ImageDraw w(200, 100);
    DrawTLText(w, 0, 0, 200, "top\nbottom", font, Black());
    Image img = w;
    EXPECT_GT(Inked(img, Rect(0, 0, 200, cy)), 0);
    EXPECT_GT(Inked(img, Rect(0, cy, 200, 2 * cy)), 0);
    // No room at all: empty lines stay one line each, words one character per line.
    EXPECT_EQ(GetTLTextSize("", font, -5).cy, cy);
    EXPECT_EQ(GetTLTextSize("\n", font, 0).cy, 2 * cy);
    // A line takes at least one character even when none fits, which makes two lines here and
    // keeps the wrapping from standing still.
    EXPECT_GE(GetTLTextSize("ab", font, -1).cy, 2 * cy);
}

TEST(Text, SmartTextTakesItsAccessKeyFromTheAmpersand) {
    int key = 0;
    EXPECT_EQ(ExtractAccessKey("&Open", key), "Open");
    EXPECT_EQ(key, 'O');
    // "&&" yields a plain '&' and is not taken for a key, so the key comes from the single '&'
    // before "pepper".
    EXPECT_EQ(ExtractAccessKey("Salt && &pepper", key), "Salt & pepper");
    EXPECT_EQ(key, 'P');
    EXPECT_EQ(ExtractAccessKey("plain", key), "plain");
    EXPECT_EQ(key, 0);
    Font font = StdFont(12);
    // The mark is removed before measuring, so it adds no width.
    EXPECT_EQ(GetSmartTextSize("&Open", font), GetTLTextSize("Open", font));
    // The underline adds ink below the glyphs.
    ImageDraw plain(100, 30), keyed(100, 30);
    DrawSmartText(plain, 0, 0, 100, "Open", font, Black());
    DrawSmartText(keyed, 0, 0, 100, "&Open", font, Black());
    EXPECT_GT(Inked(keyed), Inked(plain));
}

TEST(Text, RotatedTextGoesUp) {
    Font font = StdFont(14);
    ImageDraw w(40, 120);
    // A quarter turn counter-clockwise about (10, 110): the text climbs from there, so ink is
    // expected above row 110 and none from row 111 down.
    w.DrawText(10, 110, 900, "Rotated", font, Black());
    Image img = w;
    EXPECT_GT(Inked(img, Rect(0, 40, 40, 110)), 20);
    EXPECT_EQ(Inked(img, Rect(0, 111, 40, 120)), 0);
}

TEST(Text, MalformedUtf8IsDrawnWithReplacementCharacters) {
    Font font = StdFont(14);
    // The bytes 0xff and 0xfe occur in no valid UTF-8 sequence, yet each malformed text must still
    // take up width.
    String bad("ok\xff\xfe", 4);
    EXPECT_GT(GetTextSize(bad, font).cx, GetTextSize("ok", font).cx);
    ImageDraw w(100, 30);
    w.DrawText(0, 0, "游戏", font, Black(), 4);   // cuts the second character
    EXPECT_GT(Inked(w), 10);
}

namespace {

// count parts, each made from a number that varies, so that no two lines are alike.
std::string Generate(int count, const std::function<std::string(unsigned)>& part) {
    std::string out;
    // A fixed start value gives the same texts on each run, so a failure can be repeated.
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        // Uses the upper bits, because the low bits of such a generator repeat after short
        // periods.
        out += part(state >> 16);
    }
    return out;
}

std::string Utf8(char32_t c) { return FromUtf32(std::u32string(1, c)); }

}  // namespace

// Lines break where the line-break rules allow: never before closing punctuation or after
// opening punctuation, and blanks at a break are dropped.
TEST(Text, WrappingKeepsPunctuationWithItsWord) {
    Font font = Font().FaceName("宋体").Height(12);
    int w = GetTextSize("码", font).cx;
    // The cases below use multiples of w, which would mean nothing at zero width.
    ASSERT_GT(w, 0);
    // The third line in the two short cases comes from punctuation: "甲乙，丙" at two characters gives
    // "甲", "乙，", "丙", and "甲乙「丙」丁" at three gives "甲乙", "「丙」", "丁".
    struct Case {
        const char* text;
        int cx;
        int lines;
        const char* widest;  // the widest line, when it tells the break
    } cases[] = {
        {"为保护您的帐号安全，本次登录需要输入验证码。", GetTextSize("为保护您的帐号安全，本次登录需要输入验证码", font).cx, 2,
         "为保护您的帐号安全，本次登录需要输入验证"},
        {"甲乙，丙", 2 * w, 3, nullptr},          // not "甲乙" then "，丙"
        {"甲乙「丙」丁", 3 * w, 3, nullptr},      // not "甲乙「" then "丙」丁"
        {"word word word word", GetTextSize("word word", font).cx, 2, "word word"},
        {"word   word", GetTextSize("word", font).cx, 2, "word"},  // the blanks hang at the break
    };
    int cy = font.GetCy();
    for (const Case& c : cases) {
        Size size = GetTLTextSize(c.text, font, c.cx);
        EXPECT_EQ(size.cy, c.lines * cy) << c.text;
        if (c.widest) {
            EXPECT_EQ(size.cx, GetTextSize(c.widest, font).cx) << c.text;
        }
    }
}

// The captcha window's sentence at a width where only its last character does not fit: the
// second line starts with "码", and "。" follows it.
TEST(Text, FullStopDoesNotStartALine) {
    Font font = Font().FaceName("宋体").Height(12);
    const String text = "为保护您的帐号安全，本次登录需要输入验证码。";
    // Everything up to "码" fits exactly and "。" does not. No break is allowed before "。", so the
    // line ends one character earlier and "码" moves down with it.
    int cx = GetTextSize("为保护您的帐号安全，本次登录需要输入验证码", font).cx;
    int w = GetTextSize("码", font).cx, cy = font.GetCy();
    // Three lines tall, so that an unwanted third line would leave ink that the last check finds.
    ImageDraw iw(cx + 4 * w, 3 * cy);
    DrawTLText(iw, 0, 0, cx, text, font, Black());
    Image img = iw;
    EXPECT_GT(Inked(img, Rect(0, cy, w, 2 * cy)), 3 * Inked(img, Rect(w, cy, 2 * w, 2 * cy)))
        << "a full character, then the stop";
    EXPECT_GT(Inked(img, Rect(w, cy, 2 * w, 2 * cy)), 0) << "the stop follows on the second line";
    EXPECT_EQ(Inked(img, Rect(cx - w, 0, cx, cy)), 0) << "the first line gave up its last character";
    EXPECT_EQ(Inked(img, Rect(0, 2 * cy, cx, 3 * cy)), 0);
}

// Texts that would cost time per character and line: each is laid out a bounded number of times,
// however long, and wraps within the width (one character, or one cluster of marks, may pass it).
TEST(Text, HostileTextsWrapWithBoundedWork) {
    Font font = StdFont(12);
    const int cx = 200;
    struct Case {
        const char* what;
        std::string text;
        // The least number of lines expected; 1 also marks the text that may exceed the width.
        int minLines;
    } cases[] = {
        {"a long word", Generate(3000, [](unsigned r) { return std::string(1, char('a' + r % 26)); }), 10},
        {"many words", Generate(600, [](unsigned r) { return std::string(1 + r % 7, char('a' + r % 26)) + " "; }) + "end", 10},
        {"CJK", Generate(2000, [](unsigned r) { return Utf8(0x4e00 + r % 2000); }), 10},
        {"combining marks", "Z" + Generate(20000, [](unsigned r) { return Utf8(0x300 + r % 0x70); }), 1},  // one character
        {"line ends", Generate(5000, [](unsigned r) { return std::string(1, char('a' + r % 26)) + "\n"; }), 5000},
        {"joiners", Generate(10000, [](unsigned r) { return std::string(1, char('a' + r % 26)) + "\xe2\x80\x8d"; }), 10},
        {"embeddings", Generate(4096, [](unsigned r) { return "\xe2\x80\xab" + std::string(1, char('a' + r % 26)) + " "; }), 10},
        {"tabs", Generate(3000, [](unsigned r) { return std::string(1, char('a' + r % 26)) + "\t"; }), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Widths kept from earlier tests or cases would hide measuring from the count.
        TextWidths::ThisThread().Clear();
        int before = TextWidths::ThisThread().Measured();
        Size size = GetTLTextSize(c.text, font, cx);
        // The height is a whole number of line heights, so this division is exact.
        int lines = size.cy / font.GetCy();
        EXPECT_GE(lines, c.minLines);
        // Allows two measurements for each line and two more. The 5000 line ends give 5001 lines,
        // the last one empty, and so a limit of 10004.
        EXPECT_LE(TextWidths::ThisThread().Measured() - before, 2 * lines + 2)
            << "the texts measured grow with the lines, not with characters times lines (" << lines << " lines)";
        // The marks all belong to the single "Z" and cannot be divided, so that line is not held
        // to cx.
        if (c.minLines > 1) {
            EXPECT_LE(size.cx, cx);
        }
    }
}
