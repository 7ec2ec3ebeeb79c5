/*
 * Checks the parsing, layout and painting of rich text markup. Markup strings go through RichText
 * for runs, plain text and measured heights, and through RichTextView or RichTextCtrl where
 * pixels, clicks and scrolling matter. Layout sizes are mostly compared with others measured at
 * the same kZoom rather than with fixed pixel counts. The last two tests feed in malformed markup
 * and escaped outside text.
 */
#include "kit/richtext/RichText.h"
#include "kit/ctrls/Align.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/richtext/RichTextView.h"

using namespace kit;
using namespace kit::test;

namespace {
const Zoom kZoom = GetRichTextStdScreenZoom();

// The area is half-open: its right column and bottom row are not scanned. A pixel matches when
// each channel is less than 40 away from c, so slightly blended glyph pixels count too; for a red
// of 200, 161 passes and 160 does not. Null and pure white pixels never count.
bool HasInk(const Image& img, Color c, Rect area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            Color p = At(img, x, y);
            if (!IsNull(p) && std::abs(p.GetR() - c.GetR()) < 40 && std::abs(p.GetG() - c.GetG()) < 40 &&
                std::abs(p.GetB() - c.GetB()) < 40 && !(p == White()))
                return true;
        }
    return false;
}
}  // namespace

TEST(RichText, ParsesTheFormatsThePromptsUse) {
    struct Case { const char* qtf; const char* plain; int paras; int dots; bool bold; int align; int before; };
    // The columns from dots onwards are checked on the first paragraph only. In the second case &&
    // leaves an empty paragraph between the two texts, hence 3 paragraphs and two line breaks. The
    // b20 case expects 0 because b sets the space after a paragraph, not before it.
    const Case cases[] = {
        {"[G1 [+75 [a50 您的帐号已被注销!", "您的帐号已被注销!", 1, 75, false, ALIGN_LEFT, 50},   // unclosed blocks
        {"[G1 [*=2 升级到1.0最新版]&&notes]", "升级到1.0最新版\n\nnotes", 3, 84, true, ALIGN_CENTER, 0},
        {"[G1+78A;@(61.61.61) plain]", "plain", 1, 78, false, ALIGN_LEFT, 0},
        {"[*+84!宋体!@(61.61.61) text]", "text", 1, 84, true, ALIGN_LEFT, 0},
        {"a`[b`]c``", "a[b]c`", 1, 100, false, ALIGN_LEFT, 0},
        {"[b20 x]", "x", 1, 100, false, ALIGN_LEFT, 0},
    };
    for (const auto& c : cases) {
        RichText t(c.qtf);
        EXPECT_EQ(t.GetPlainText(), c.plain) << c.qtf;
        EXPECT_EQ(t.GetParaCount(), c.paras) << c.qtf;
        const RichPara& p = t.GetParas()[0];
        ASSERT_FALSE(p.runs.empty()) << c.qtf;
        EXPECT_EQ(p.runs[0].format.heightdots, c.dots) << c.qtf;
        EXPECT_EQ(p.runs[0].format.font.IsBold(), c.bold) << c.qtf;
        EXPECT_EQ(p.align, c.align) << c.qtf;
        EXPECT_EQ(p.before, c.before) << c.qtf;
    }
    RichText ink("[@(61.62.63) x]");
    EXPECT_EQ(ink.GetParas()[0].runs[0].format.ink, Color(61, 62, 63));
    RichText link("该应用已经被删除，[^http://site.test/list?a=1^ 重新添加该应用]!");
    // The link splits the paragraph into the text before it, the link itself and the closing
    // exclamation mark.
    ASSERT_EQ(link.GetParas()[0].runs.size(), 3u);
    EXPECT_EQ(link.GetParas()[0].runs[1].format.link, "http://site.test/list?a=1");
}

TEST(RichText, NaturalSizesWrapAndGrowWithZoom) {
    RichText t("[+75 The quick brown fox jumps over the lazy dog]");
    int w = t.GetWidth(kZoom);
    int h1 = t.GetHeight(kZoom, w + 1);
    EXPECT_GT(w, 100);
    EXPECT_GT(t.GetHeight(kZoom, w / 3), 2 * h1) << "wraps at blanks";
    EXPECT_GT(t.GetWidth(Zoom(192, 600)), w * 3 / 2);
    RichText cjk("[+75 中文文字没有空格也会在字之间换行]");
    int cw = cjk.GetWidth(kZoom);
    EXPECT_GE(cjk.GetHeight(kZoom, cw / 2 + 1), 2 * cjk.GetHeight(kZoom, cw));
    RichText small("[+75 small words]"), big("[+600 BIG]"), both("[+75 small words ][+600 BIG]");
    // Ten pixels beyond the small text leave no room for BIG, which moves to a second line; the
    // sum then shows that the tall run does not stretch the line above it.
    int sw = small.GetWidth(kZoom) + 10;
    EXPECT_EQ(both.GetHeight(kZoom, sw), small.GetHeight(kZoom, sw) + big.GetHeight(kZoom, sw))
        << "a line is as high as what it holds";
    RichText spaced("[a100b100 x]&y");
    EXPECT_EQ(spaced.GetHeight(kZoom, 500) - RichText("x&y").GetHeight(kZoom, 500), 200 * kZoom);
}

TEST(RichText, PaintsInksAlignmentAndLinks) {
    RichTextView v;
    v.SetQTF("[=@(200.0.0)+150 中文]&[>@(0.0.200)+150 WWW]");
    Image img = PaintCtrl(v, Size(300, 100));
    // Both paragraphs use the same size, so half the total height is the border between the red
    // row and the blue one.
    int h = v.Get().GetHeight(kZoom, 300) / 2;
    EXPECT_TRUE(HasInk(img, Color(200, 0, 0), Rect(100, 0, 200, h))) << "centred red Chinese";
    EXPECT_FALSE(HasInk(img, Color(200, 0, 0), Rect(0, 0, 90, h)));
    EXPECT_TRUE(HasInk(img, Color(0, 0, 200), Rect(200, h, 300, 2 * h))) << "right-aligned blue";
    EXPECT_FALSE(HasInk(img, Color(0, 0, 200), Rect(0, h, 150, 2 * h)));

    Window w;
    RichTextCtrl c;
    String got;
    c.WhenLink = [&](const String& s) { got = s; };
    c.SetQTF("[+150 go [^http://site.test/x^ here]]");
    w.win << c.SetRect(0, 0, 300, 50);
    w.Open();
    // Laid out at the control's own width, so the piece rectangles are where the clicks must land:
    // piece 0 is plain text, piece 1 the link.
    const auto& pieces = c.Get().Layout(kZoom, 300);
    ASSERT_EQ(pieces.size(), 2u);
    w.Click(pieces[0].rect.CenterPoint());
    EXPECT_TRUE(got.IsEmpty());
    w.Click(pieces[1].rect.CenterPoint(), 3000);
    EXPECT_EQ(got, "http://site.test/x");
}

TEST(RichText, TallTextScrollsInTheView) {
    Window w;
    RichTextView v;
    String q;
    for (int i = 0; i < 40; ++i) q.Cat("line&");
    v.SetQTF(q);
    w.win << v.SetRect(0, 0, 200, 100);
    w.Open();
    EXPECT_LT(v.GetSize().cx, 200) << "the scroll bar showed";
    w.Wheel(Point(50, 50), -120);
    EXPECT_GT(v.GetSb(), 0);
}

TEST(RichText, HostileMarkupNeverBreaksLayout) {
    String long_link = "[^" + String(100000, 'u') + "^ x]";
    String deep(5000, '[');
    const String cases[] = {
        "]]]]]", "[[[[", deep + "x", "[+99999999999999 big]", "[@(999.999.999 x]", "[!unclosed face",
        "[^unclosed link", long_link, "`", "[a99999999b99999999 x]", "&&&&&&", String("\xE4\xB8", 2), "[ ]", "[@",
    };
    for (const String& s : cases) {
        RichText t(s);
        int h = t.GetHeight(kZoom, 300);
        EXPECT_GE(h, 0);
        // The bound also covers the cases whose size or spacing has eight or more digits, so such
        // numbers must not reach the layout at face value.
        EXPECT_LT(h, 100000);
        ImageDraw iw(50, 50);
        t.Paint(iw, 0, 0, 300, kZoom);
    }
}

TEST(RichText, DeQtfKeepsOutsideTextLiteral) {
    const String cases[] = {"[G1 evil]", "a&b", "^x^ @(1.2.3) `q` *bold*", "中文 [链接]", "a\nb"};
    for (const String& s : cases) {
        RichText t("[*+75 " + DeQtf(s) + "]");
        EXPECT_EQ(t.GetPlainText(), s) << s;   // a line break became a paragraph
        for (const auto& p : t.GetParas())
            for (const auto& r : p.runs) EXPECT_TRUE(r.format.link.IsEmpty()) << s;
    }
}
