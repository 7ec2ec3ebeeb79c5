#include "ctrls/image/ImageUtil.h"
#include <gtest/gtest.h>
#include <set>
#include "kit/draw/Drawing.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

using namespace imgutil;

namespace {

kit::Image Solid(int cx, int cy, kit::Color c) { return kit::CreateImage(kit::Size(cx, cy), c); }

// A picture of three vertical bands (or horizontal ones): outer colour, middle colour, outer.
kit::Image Bands(int cx, int cy, bool vertical, int outer, kit::Color mid, kit::Color edge) {
    kit::ImageDraw iw(cx, cy);
    iw.DrawRect(0, 0, cx, cy, edge);
    if (vertical) iw.DrawRect(outer, 0, cx - 2 * outer, cy, mid);
    else iw.DrawRect(0, outer, cx, cy - 2 * outer, mid);
    return iw;
}

bool Near(kit::RGBA p, kit::Color c, int tol = 40) {
    return p.a == 255 && std::abs(p.r - c.GetR()) <= tol && std::abs(p.g - c.GetG()) <= tol &&
           std::abs(p.b - c.GetB()) <= tol;
}

}  // namespace

TEST(MakeSquareThumbnail, CutsOrPadsByTheShapeOfThePicture) {
    kit::Color red(200, 0, 0), green(0, 200, 0), white(255, 255, 255);
    struct Case { const char* name; kit::Image img; int size; kit::Point probe; kit::Color want; };
    const Case cases[] = {
        {"square: only rescaled", Solid(100, 100, red), 80, {0, 0}, red},
        {"wide, taller than the target: sides cut", Bands(200, 100, true, 50, red, green), 50, {1, 25}, red},
        {"tall: top and bottom cut", Bands(40, 100, false, 30, red, green), 30, {15, 1}, red},
        {"wide, not taller than the target: white bands", Solid(100, 40, red), 64, {32, 2}, white},
        {"... and the picture between them", Solid(100, 40, red), 64, {32, 32}, red},
    };
    for (const Case& c : cases) {
        kit::Image t = MakeSquareThumbnail(c.img, c.size);
        ASSERT_EQ(t.GetSize(), kit::Size(c.size, c.size)) << c.name;
        kit::RGBA p = t[c.probe.y][c.probe.x];
        EXPECT_TRUE(Near(p, c.want)) << c.name << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    EXPECT_TRUE(MakeSquareThumbnail(kit::Image(), 30).IsEmpty());
    EXPECT_TRUE(MakeSquareThumbnail(Solid(5, 5, red), 0).IsEmpty());
    EXPECT_EQ(MakeSquareThumbnail(Solid(16000, 3, red), 40).GetSize(), kit::Size(40, 40)) << "a long thin picture";
}

TEST(RoundCorners, FadesTheFourCornersByTheMaskForThePicturesSize) {
    kit::Color white(255, 255, 255);
    for (kit::Size sz : {kit::Size(30, 80), kit::Size(40, 80), kit::Size(10, 10)}) {
        kit::Image mask = CornerMaskFor(std::min(sz.cx, sz.cy));
        int mw = mask.GetWidth(), mh = mask.GetHeight();
        kit::Image r = RoundCorners(Solid(sz.cx, sz.cy, white));
        int w = sz.cx, h = sz.cy;
        for (int i : {0, 1, 2})
            for (int j : {0, 1, 2}) {
                EXPECT_EQ(r[i][j].a, mask[i][j].r) << w << "x" << h << " top left " << i << "," << j;
                EXPECT_EQ(r[i][w - 1 - j].a, mask[i][mw - 1 - j].r);
                EXPECT_EQ(r[h - 1 - i][j].a, mask[mh - 1 - i][j].r);
                EXPECT_EQ(r[h - 1 - i][w - 1 - j].a, mask[mh - 1 - i][mw - 1 - j].r);
            }
        EXPECT_EQ(r[h / 2][w / 2], kit::ToRGBA(white)) << "the middle is untouched";
    }
    EXPECT_EQ(CornerMaskFor(30).GetWidth(), 30);
    EXPECT_EQ(CornerMaskFor(40).GetWidth(), 50);
    EXPECT_LT(CornerMaskFor(30)[0][0].r, 255);
    EXPECT_EQ(CornerMaskFor(30)[15][15].r, 255);
    EXPECT_TRUE(RoundCorners(kit::Image()).IsEmpty());
}

TEST(AlphaToGray, ShowsTheAlphaAsOpaqueGrey) {
    kit::ImageBuffer b(2, 1);
    b[0][0] = kit::RGBA{10, 20, 30, 40};
    b[0][1] = kit::RGBA{0, 0, 0, 0};
    b.SetHotSpot(kit::Point(1, 0));
    kit::Image g = AlphaToGray(kit::Image(b));
    EXPECT_EQ(g[0][0], (kit::RGBA{40, 40, 40, 255}));
    EXPECT_EQ(g[0][1], (kit::RGBA{0, 0, 0, 255}));
    EXPECT_EQ(g.GetHotSpot(), kit::Point(1, 0));
}

TEST(AlphaRangeToRects, CoversExactlyThePixelsInTheRange) {
    EXPECT_EQ(AlphaRangeToRects(Solid(7, 5, kit::Color(1, 2, 3)), 255, 255),
              std::vector<kit::Rect>{kit::Rect(0, 0, 7, 5)});
    EXPECT_TRUE(AlphaRangeToRects(kit::Image(), 0, 255).empty());

    kit::Image shape = RoundCorners(Solid(40, 40, kit::Color(255, 255, 255)));
    std::vector<kit::Rect> rects = AlphaRangeToRects(shape, 128, 255);
    std::multiset<std::pair<int, int>> covered;
    for (const kit::Rect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) covered.insert({x, y});
    std::multiset<std::pair<int, int>> want;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (shape[y][x].a >= 128) want.insert({x, y});
    EXPECT_EQ(covered, want) << "every pixel once";
    EXPECT_LE(rects.size(), 40u) << "repeated runs share a rectangle";
}

// The grey level reads as the alpha does: a shape's grey picture gives its alpha's rectangles.
TEST(GrayRangeToRects, ReadsTheGreyLevelAsAlphaRangeToRectsReadsTheAlpha) {
    kit::Image shape = RoundCorners(Solid(40, 40, kit::Color(255, 255, 255)));
    kit::Image gray = AlphaToGray(shape);
    for (auto [lo, hi] : {std::pair{255, 255}, {128, 255}, {1, 127}, {0, 0}, {200, 100}})
        EXPECT_EQ(GrayRangeToRects(gray, lo, hi), AlphaRangeToRects(shape, lo, hi)) << lo << ".." << hi;
    EXPECT_TRUE(GrayRangeToRects(Solid(7, 5, kit::Color(1, 2, 3)), 2, 255).empty()) << "red 1 only";
    EXPECT_EQ(GrayRangeToRects(Solid(7, 5, kit::Color(1, 2, 3)), 1, 1), std::vector<kit::Rect>{kit::Rect(0, 0, 7, 5)});
}

TEST(RenderToAlphaImage, GivesASoftSilhouetteInOneColour) {
    kit::DrawingDraw dd(40, 40);
    dd.DrawRect(15, 15, 10, 10, kit::Color(20, 20, 20));
    kit::Drawing d = dd;
    kit::Color c(255, 255, 255);
    kit::Image img = RenderToAlphaImage(d, 40, 40, c, 2);
    ASSERT_EQ(img.GetSize(), kit::Size(40, 40));
    EXPECT_GT(img[20][20].a, 200) << "inside the shape";
    EXPECT_GT(img[20][14].a, 0) << "softened just outside";
    EXPECT_LT(img[20][14].a, img[20][20].a);
    EXPECT_EQ(img[2][2].a, 0) << "far away";
    EXPECT_EQ(img[20][20].r, img[20][20].a) << "white, premultiplied";
    EXPECT_TRUE(RenderToAlphaImage(d, 0, 10, c, 2).IsEmpty());
}

TEST(BlendImages, MixesEachChannelByTheFraction) {
    kit::Image from = Solid(4, 4, kit::Color(0, 0, 200)), to = Solid(4, 4, kit::Color(200, 0, 0));
    kit::RGBA p = BlendImages(from, to, 50, 100)[1][1];
    EXPECT_EQ(p, (kit::RGBA{100, 0, 100, 255}));
    EXPECT_EQ(BlendImages(from, to, 25, 100)[0][0], (kit::RGBA{150, 0, 50, 255}));
    EXPECT_EQ(BlendImages(from, to, 3, 0)[0][0], from[0][0]) << "no steps: the first picture";
    EXPECT_EQ(BlendImages(from, Solid(8, 2, kit::Color(200, 0, 0)), 100, 100)[3][3], to[0][0]) << "other sizes";
}
