/*
 * Checks drawing by painting into small off-screen images or recordings, converting them to an
 * Image and reading back single pixels or counts of painted ones. The expected numbers follow from
 * half-open rectangles, whose right and bottom edges stay unpainted. Tests of standard colours and
 * layout zoom change settings shared by the whole process, so they put them back before they end.
 */
#include "kit/draw/Draw.h"
#include <gtest/gtest.h>
#include "kit/draw/Drawing.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

using namespace kit;

namespace {

RGBA Px(const Image& img, int x, int y) { return img[y][x]; }
RGBA Opaque(Color c) { return ToRGBA(c); }

// Clamps r to the image first, so a rectangle reaching past the edge is fine. Any nonzero alpha
// counts, including faint pixels at the edge of a glyph.
int CountInked(const Image& img, Rect r) {
    int n = 0;
    r = r & Rect(img.GetSize());
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) n += img[y][x].a != 0;
    return n;
}

}  // namespace

TEST(ImageDraw, StartsTransparentAndKeepsWhatIsDrawn) {
    ImageDraw w(10, 8);
    // Covers columns and rows 2 to 4, so (4, 4) is the last red pixel and (5, 5) is still
    // transparent.
    w.DrawRect(2, 2, 3, 3, LtRed());
    Image img = w;
    ASSERT_EQ(img.GetSize(), Size(10, 8));
    EXPECT_EQ(Px(img, 0, 0), RGBA{});
    EXPECT_EQ(Px(img, 2, 2), Opaque(LtRed()));
    EXPECT_EQ(Px(img, 4, 4), Opaque(LtRed()));
    EXPECT_EQ(Px(img, 5, 5), RGBA{});
}

TEST(ImageDraw, AlphaPlaneDecidesTheAlpha) {
    ImageDraw w(4, 1);
    w.DrawRect(0, 0, 4, 1, White());
    // The grey level becomes the alpha: 128 on the left two pixels. The right two stay at alpha 0
    // although white was painted there, because nothing was drawn on their alpha.
    w.Alpha().DrawRect(0, 0, 2, 1, Color(128, 128, 128));
    Image img = w;
    EXPECT_EQ(Px(img, 0, 0).a, 128);
    EXPECT_EQ(Px(img, 0, 0).r, 128);   // premultiplied
    EXPECT_EQ(Px(img, 3, 0).a, 0);
}

TEST(Draw, ClipAndOffsetNestAndEndRestores) {
    ImageDraw w(20, 20);
    w.Offset(5, 5);
    EXPECT_EQ(w.GetOffset(), Point(5, 5));
    w.Clip(0, 0, 4, 4);
    w.DrawRect(-5, -5, 30, 30, LtBlue());     // only the clip gets paint
    EXPECT_EQ(w.GetClip(), Rect(0, 0, 4, 4));
    w.End();
    w.ClipOff(10, 10, 2, 2);                  // absolute (15, 15)
    w.DrawRect(0, 0, 10, 10, LtGreen());
    w.End();
    w.End();
    w.End();                                  // unbalanced End is ignored
    w.DrawRect(0, 19, 1, 1, Black());
    Image img = w;
    // 16 blue pixels from the 4x4 clip, 4 green from the 2x2 clip and 1 black. The black one lands
    // at the absolute (0, 19), which shows that both the offset and the clips are gone.
    EXPECT_EQ(CountInked(img, Rect(0, 0, 20, 20)), 16 + 4 + 1);
    EXPECT_EQ(Px(img, 5, 5), Opaque(LtBlue()));
    EXPECT_EQ(Px(img, 8, 8), Opaque(LtBlue()));
    EXPECT_EQ(Px(img, 9, 9), RGBA{});
    EXPECT_EQ(Px(img, 15, 15), Opaque(LtGreen()));
    EXPECT_EQ(Px(img, 17, 17), RGBA{});
    EXPECT_EQ(Px(img, 0, 19), Opaque(Black()));
}

TEST(Draw, ExcludeClipLeavesAHole) {
    ImageDraw w(10, 10);
    w.Begin();
    w.ExcludeClip(Rect(3, 3, 6, 6));
    w.DrawRect(0, 0, 10, 10, Black());
    w.End();
    Image img = w;
    // The hole spans columns and rows 3 to 5, which is 9 of the 100 pixels.
    EXPECT_EQ(CountInked(img, Rect(0, 0, 10, 10)), 100 - 9);
    EXPECT_EQ(Px(img, 4, 4), RGBA{});
    EXPECT_EQ(Px(img, 2, 2), Opaque(Black()));
}

TEST(Draw, ImagesWholePartStretchedAndTinted) {
    ImageBuffer b(2, 2);
    b[0][0] = Opaque(LtRed());
    b[0][1] = Opaque(LtGreen());
    b[1][0] = Opaque(LtBlue());
    b[1][1] = RGBA{};
    Image src(b);
    ImageDraw w(12, 12);
    w.DrawImage(0, 0, src);
    w.DrawImage(4, 0, src, Rect(1, 0, 2, 1));         // the green pixel only
    // Each source pixel becomes a 4x4 block: green, at (1, 0) in the source, fills columns 4 to 7
    // and rows 4 to 7. The samples below lie inside the blocks, away from the seams.
    w.DrawImage(0, 4, 8, 8, src);                     // stretched 4x
    w.DrawImage(10, 0, src, Yellow());                // alpha as a mask
    Image img = w;
    EXPECT_EQ(Px(img, 1, 0), Opaque(LtGreen()));
    EXPECT_EQ(Px(img, 4, 0), Opaque(LtGreen()));
    EXPECT_EQ(Px(img, 5, 0), RGBA{});
    EXPECT_EQ(Px(img, 1, 5), Opaque(LtRed()));
    EXPECT_EQ(Px(img, 6, 5), Opaque(LtGreen()));
    EXPECT_EQ(Px(img, 1, 10), Opaque(LtBlue()));
    EXPECT_EQ(Px(img, 7, 11), RGBA{});
    EXPECT_EQ(Px(img, 10, 0), Opaque(Yellow()));
    EXPECT_EQ(Px(img, 11, 1), RGBA{});
}

TEST(Draw, LinesCoverWholePixelsWithoutTheEndPoint) {
    ImageDraw w(10, 10);
    // Covers x = 1 to 4, four pixels; x = 5 is the end point and stays empty.
    w.DrawLine(1, 1, 5, 1, 0, Black());
    w.DrawLine(8, 2, 8, 9, 2, Black());
    Image img = w;
    EXPECT_EQ(CountInked(img, Rect(0, 0, 10, 2)), 4);
    EXPECT_EQ(Px(img, 5, 1), RGBA{});
    // Rows 2 to 8 times two columns make 14. The counted area is wider than the line, so the check
    // does not depend on which two columns it covers.
    EXPECT_EQ(CountInked(img, Rect(6, 2, 10, 10)), 14);
}

TEST(Drawing, ReplaysScaled) {
    DrawingDraw dd(4, 4);
    dd.DrawRect(0, 0, 2, 2, LtRed());
    Drawing d = dd;
    ImageDraw w(8, 8);
    // Twice the recorded size, so the 2x2 red square covers pixels 0 to 3 in each direction.
    w.DrawDrawing(0, 0, 8, 8, d);
    Image img = w;
    EXPECT_EQ(Px(img, 3, 3), Opaque(LtRed()));
    EXPECT_EQ(Px(img, 5, 5), RGBA{});
}

TEST(Drawing, KeepsRecordedImagesAndTextAlive) {
    Drawing d;
    {
        DrawingDraw dd(20, 20);
        dd.DrawImage(0, 0, CreateImage(Size(4, 4), LtBlue()));   // the only reference is the recording's
        dd.DrawText(0, 5, "Hi", StdFont(12), Black());
        // The recorder is destroyed right after this, so the replay below works only if the
        // Drawing itself keeps the surface alive.
        d = dd;
    }
    ImageDraw w(20, 20);
    w.DrawDrawing(0, 0, 20, 20, d);
    Image img = w;
    EXPECT_EQ(Px(img, 3, 3), Opaque(LtBlue()));
    // Glyph shapes depend on the installed fonts, so only a small minimum of ink is asked for.
    EXPECT_GT(CountInked(img, Rect(0, 5, 20, 20)), 5);
}

TEST(DrawFocus, DotsAlongTheEdge) {
    ImageDraw w(6, 6);
    DrawFocus(w, Rect(0, 0, 6, 6), Black());
    Image img = w;
    EXPECT_EQ(Px(img, 0, 0).a, 255);
    EXPECT_EQ(Px(img, 1, 0).a, 0);
    EXPECT_EQ(Px(img, 2, 0).a, 255);
    EXPECT_EQ(Px(img, 3, 3).a, 0);
}

#include "kit/draw/Display.h"
#include "kit/draw/LayoutZoom.h"
#include "kit/draw/SColor.h"

TEST(SColor, WriteChangesTheColourAndResetRestoresIt) {
    Color face = SColorFace();
    SColorFace_Write(Color(1, 2, 3));
    EXPECT_EQ(SColorFace(), Color(1, 2, 3));
    SColorHighlight_Write(Color(60, 89, 152));
    EXPECT_EQ(SColorHighlight(), Color(60, 89, 152));
    ResetSColors();
    EXPECT_EQ(SColorFace(), face);
}

TEST(Display, PaintsPaperThenTheValue) {
    ImageDraw w(60, 20);
    StdDisplay().Paint(w, Rect(0, 0, 60, 20), Value("Hi"), Black(), White(), 0);
    Image img = w;
    EXPECT_EQ(Px(img, 59, 0), Opaque(White()));
    int dark = 0;
    // The paper is opaque white, so alpha says nothing here; dark red values pick out the black
    // text.
    for (int i = 0; i < img.GetLength(); i++) dark += img.Begin()[i].r < 100;
    EXPECT_GT(dark, 5);
    ImageDraw c(10, 10);
    // A colour value is painted as a swatch inside the paper: the corner stays white and the
    // centre is red.
    StdDisplay().Paint(c, Rect(0, 0, 10, 10), Value(LtRed()), Black(), White(), 0);
    Image ci = c;
    EXPECT_EQ(Px(ci, 0, 0), Opaque(White()));
    EXPECT_EQ(Px(ci, 5, 5), Opaque(LtRed()));
    EXPECT_EQ(StdDisplay().GetStdSize(Value(CreateImage(Size(7, 3), Black()))), Size(7, 3));
}

TEST(LayoutZoom, OneToOneUntilSet) {
    EXPECT_EQ(HorzLayoutZoom(80), 80);
    SetLayoutZoom(Size(4, 8), Size(5, 10));
    // The ratio is 5/4 across and 10/8 down: 80 * 5 / 4 = 100 and 24 * 10 / 8 = 30.
    EXPECT_EQ(HorzLayoutZoom(80), 100);
    EXPECT_EQ(VertLayoutZoom(24), 30);
    SetLayoutZoom(Size(0, 1), Size(1, 1));   // ignored
    // The zero width in the call before left the old ratio in force, so 8 becomes 10 both ways.
    EXPECT_EQ(LayoutZoom(Size(8, 8)), Size(10, 10));
    SetLayoutZoom(Size(1, 1), Size(1, 1));
}

TEST(Font, UnderlineAndStrikeoutAddInk) {
    auto ink = [](Font f) {
        ImageDraw w(80, 30);
        w.DrawText(0, 0, "ace", f, Black());
        Image img = w;
        int n = 0;
        // The threshold of 64 leaves out the faintest antialiased pixels.
        for (int i = 0; i < img.GetLength(); i++) n += img.Begin()[i].a > 64;
        return n;
    };
    Font f = StdFont(16);
    EXPECT_GT(ink(Font(f).Underline()), ink(f));
    EXPECT_GT(ink(Font(f).Strikeout()), ink(f));
}
