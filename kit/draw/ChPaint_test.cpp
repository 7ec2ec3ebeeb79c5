/*
 * Paints looks onto small transparent canvases and checks pixels near the borders between parts.
 * The colours of NinePart tell which part a pixel came from, so a wrong border or stretch shows as
 * a wrong colour. The last test compares ChPaint with NinePartStretch over whole pictures, using
 * translucent gradients as well, where small differences in blending or scaling would show. Pixels
 * are read as img[row][column], y first.
 */
#include "kit/draw/ChPaint.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

using namespace kit;

namespace {

// A 9×9 picture in three colour bands per axis: corners red, edges green, centre blue.
// Hot spot (3, 3) with no second spot makes 3-pixel borders.
Image NinePart() {
    ImageBuffer b(9, 9);
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 9; x++) {
            // Counts the axes on which the pixel lies in the outer three: 2 is a corner, 1 an
            // edge, 0 the centre.
            int edges = (x < 3 || x > 5) + (y < 3 || y > 5);
            b[y][x] = ToRGBA(edges == 2 ? LtRed() : edges == 1 ? LtGreen() : LtBlue());
        }
    b.SetHotSpot(Point(3, 3));
    return Image(b);
}

Image Paint(Size sz, const Value& look, Rect r) {
    ImageDraw w(sz);
    ChPaint(w, r, look);
    return w;
}

}  // namespace

TEST(ChPaint, ColourLookFills) {
    Image img = Paint(Size(6, 6), LtRed(), Rect(1, 1, 5, 5));
    EXPECT_EQ(img[0][0], RGBA{});
    EXPECT_EQ(img[1][1], ToRGBA(LtRed()));
    EXPECT_EQ(img[4][4], ToRGBA(LtRed()));
    EXPECT_EQ(img[5][5], RGBA{});
}

TEST(ChPaint, NinePartKeepsCornersAndStretchesEdgesAndCentre) {
    Image img = Paint(Size(40, 30), Value(NinePart()), Rect(0, 0, 40, 30));
    // Corners keep their 3 pixels, so in a 40x30 target the centre runs from pixel (3, 3) to (36,
    // 26); the probes sit on both sides of these borders.
    struct Probe { int x, y; Color c; } probes[] = {
        {0, 0, LtRed()}, {2, 2, LtRed()}, {39, 29, LtRed()}, {37, 27, LtRed()}, {39, 0, LtRed()}, {0, 29, LtRed()},
        {20, 0, LtGreen()}, {20, 29, LtGreen()}, {0, 15, LtGreen()}, {39, 15, LtGreen()}, {3, 1, LtGreen()},
        {3, 3, LtBlue()}, {20, 15, LtBlue()}, {36, 26, LtBlue()},
    };
    for (const Probe& p : probes) EXPECT_EQ(img[p.y][p.x], ToRGBA(p.c)) << p.x << "," << p.y;
}

TEST(ChPaint, SecondSpotMarksTheCentresLastPixel) {
    // Centre from (2, 2) to (6, 4) inclusive: right margin 2, bottom margin 4.
    Image look = WithHotSpots(NinePart(), 2, 2, 6, 4);
    // q = (6, 4) is inclusive, so 9 - 7 = 2 pixels remain on the right and 9 - 5 = 4 below.
    EXPECT_EQ(ChMargins(look), Rect(2, 2, 2, 4));
    // Spots given in reverse order are swapped.
    EXPECT_EQ(ChMargins(WithHotSpots(NinePart(), 6, 4, 2, 2)), Rect(2, 2, 2, 4));
    EXPECT_EQ(ChMargins(Value(LtRed())), Rect(0, 0, 0, 0));
}

TEST(ChPaint, NoHotSpotsStretchesTheWholeImage) {
    Image look = WithHotSpot(NinePart(), 0, 0);
    // With both spots at (0, 0) the margins are 0 and the centre is the whole picture, here
    // doubled in size.
    Image img = Paint(Size(18, 18), look, Rect(0, 0, 18, 18));
    EXPECT_EQ(img[0][0], ToRGBA(LtRed()));     // the 3-pixel corner became 6 pixels
    EXPECT_EQ(img[4][4], ToRGBA(LtRed()));
    EXPECT_EQ(img[9][9], ToRGBA(LtBlue()));
    EXPECT_EQ(img[17][17], ToRGBA(LtRed()));
}

TEST(ChPaint, TargetSmallerThanCornersPaintsNothing) {
    // Two 3 pixel corners use up all 6 pixels; the centre is 0 wide, which already counts as too
    // small.
    Image img = Paint(Size(6, 6), Value(NinePart()), Rect(0, 0, 6, 6));
    for (int i = 0; i < img.GetLength(); i++) ASSERT_EQ(img.Begin()[i].a, 0);
}

TEST(ChPaint, EdgeLeavesTheCentreUnpainted) {
    ImageDraw w(20, 20);
    ChPaintEdge(w, Rect(0, 0, 20, 20), Value(NinePart()));
    Image img = w;
    EXPECT_EQ(img[1][1], ToRGBA(LtRed()));
    EXPECT_EQ(img[1][10], ToRGBA(LtGreen()));
    EXPECT_EQ(img[10][10], RGBA{});
}

TEST(ChPaint, LookWithCentresTheImageOverTheLook) {
    Image dot = CreateImage(Size(2, 2), LtBlue());
    Value look = ChLookWith(Value(LtRed()), dot, Point(1, 0));
    EXPECT_TRUE(look == ChLookWith(Value(LtRed()), dot, Point(1, 0)));
    EXPECT_FALSE(look == ChLookWith(Value(LtRed()), dot, Point(0, 0)));
    Image img = Paint(Size(10, 10), look, Rect(0, 0, 10, 10));
    // The dot lands at (10 - 2) / 2 = 4, plus the offset of 1 in x, so it covers columns 5 and 6
    // in rows 4 and 5.
    EXPECT_EQ(img[4][5], ToRGBA(LtBlue()));
    EXPECT_EQ(img[5][6], ToRGBA(LtBlue()));
    EXPECT_EQ(img[4][4], ToRGBA(LtRed()));
    EXPECT_EQ(ChMargins(ChLookWith(Value(NinePart()), dot)), Rect(3, 3, 3, 3));
}

TEST(ChPaint, InkPaintsAnImageLookAsAMask) {
    ImageDraw w(9, 9);
    ChPaint(w, Rect(0, 0, 9, 9), Value(NinePart()), Yellow());
    Image img = w;
    // The picture is opaque, so as a mask it covers the whole square and none of its own colours
    // survives.
    EXPECT_EQ(img[0][0], ToRGBA(Yellow()));
    EXPECT_EQ(img[4][4], ToRGBA(Yellow()));
}

namespace {

// Translucent, premultiplied, every pixel different, with spots of both kinds.
Image Graded(Size sz, Point hot, Point second) {
    ImageBuffer b(sz);
    for (int y = 0; y < sz.cy; y++)
        for (int x = 0; x < sz.cx; x++) {
            auto a = std::uint8_t((x * 29 + y * 13) % 256);
            // Each colour channel stays at or below alpha, as premultiplied pixels need: x / sz.cx
            // and y / sz.cy are below 1.
            b[y][x] = RGBA{std::uint8_t(a * x / sz.cx), std::uint8_t(a / 2), std::uint8_t(a * y / sz.cy), a};
        }
    b.SetHotSpot(hot);
    b.Set2ndSpot(second);
    return Image(b);
}

}  // namespace

TEST(ChPaint, NinePartStretchGivesThePixelsChPaintPaints) {
    const Image pictures[] = {NinePart(), Graded(Size(23, 17), Point(5, 4), Point(0, 0)),
                              Graded(Size(30, 26), Point(6, 5), Point(20, 18)), Graded(Size(12, 12), Point(0, 0), Point(0, 0))};
    // Among these are stretches mostly along one axis, and 5x5 and 1x1, where the three pictures
    // with borders paint nothing and both ways must give a fully transparent result.
    const Size sizes[] = {{9, 9}, {40, 31}, {7, 90}, {120, 6}, {5, 5}, {1, 1}, {301, 257}};
    for (size_t i = 0; i < std::size(pictures); ++i)
        for (Size sz : sizes) {
            Image painted = Paint(sz, Value(pictures[i]), Rect(sz));
            Image stretched = NinePartStretch(pictures[i], sz);
            // A mismatch must stop the test here: std::equal below reads as many pixels from
            // stretched as painted has.
            ASSERT_EQ(stretched.GetSize(), sz);
            EXPECT_TRUE(std::equal(painted.Begin(), painted.Begin() + painted.GetLength(), stretched.Begin()))
                << "picture " << i << " at " << sz.cx << "x" << sz.cy;
        }
}
