#include <gtest/gtest.h>
#include <cmath>
#include "ctrls/image/ImageUtil.h"
#include "ctrls/ncwindow/NcShape.h"
#include "ctrls/ncwindow/test/WholeMask.h"
#include "kit/image/ImageBuffer.h"

using namespace kit;
using ctrls::FrameMask;
using ctrls::test::WholeMaskRects;

namespace {

// A frame picture as skins draw them: a rounded body (alpha 255) in a soft shadow fading out
// over `shadow` pixels, with the nine parts' centre set by the spots.
Image RoundedFrame(Size sz, int radius, int shadow, Point hot, Point second = Point(0, 0)) {
    ImageBuffer b(sz);
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x) {
            // Distance outside the body's rounded rectangle.
            double inner = shadow + radius;
            double dx = std::max({inner - (x + 0.5), (x + 0.5) - (sz.cx - inner), 0.0});
            double dy = std::max({inner - (y + 0.5), (y + 0.5) - (sz.cy - inner), 0.0});
            double out = std::hypot(dx, dy) - radius;
            double a = out <= 0 ? 255 : std::max(0.0, 255 * (1 - out / shadow));
            std::uint8_t v = std::uint8_t(a);
            b[y][x] = RGBA{v, v, v, v};
        }
    b.SetHotSpot(hot);
    b.Set2ndSpot(second);
    return Image(b);
}

// The same with a gradient across the middle, so no stretched line is like another.
Image GradedFrame(Size sz, Point hot) {
    ImageBuffer b(sz);
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x) {
            std::uint8_t v = std::uint8_t((x * 37 + y * 11) % 256);
            b[y][x] = RGBA{v, v, v, v};
        }
    b.SetHotSpot(hot);
    return Image(b);
}

// Transparent above and left of the middle lines, opaque from them on.
Image BodyFromTheMiddle() {
    ImageBuffer b(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            std::uint8_t v = x >= 4 && y >= 4 ? 255 : 0;
            b[y][x] = RGBA{v, v, v, v};
        }
    b.SetHotSpot(Point(4, 4));
    return Image(b);
}

}  // namespace

TEST(FrameMask, SameRectanglesAsTheWholeMask) {
    struct Picture { const char* name; Image img; } pictures[] = {
        {"rounded, one-pixel middle", RoundedFrame(Size(31, 31), 8, 6, Point(15, 15))},
        {"rounded, wide middle by two spots", RoundedFrame(Size(61, 41), 6, 5, Point(14, 13), Point(40, 25))},
        {"rounded, middle spanning the corners", RoundedFrame(Size(31, 31), 8, 6, Point(4, 4), Point(26, 26))},
        {"graded, no lines alike", GradedFrame(Size(24, 20), Point(8, 7))},
        {"body starting at the middle lines", BodyFromTheMiddle()},
        {"no spots: the whole picture stretched", RoundedFrame(Size(16, 16), 3, 2, Point(0, 0))},
    };
    const Size sizes[] = {{430, 27}, {430, 430}, {27, 430}, {31, 31}, {32, 33}, {33, 32}, {20, 12}, {1, 1}, {300, 5}};
    const int bands[][2] = {{255, 255}, {1, 255}, {170, 254}, {86, 169}, {1, 85}, {0, 255}};
    for (const Picture& p : pictures) {
        for (Size sz : sizes) {
            FrameMask mask(p.img, sz);
            for (const auto& band : bands)
                EXPECT_EQ(mask.Rects(band[0], band[1]), WholeMaskRects(p.img, sz, band[0], band[1]))
                    << p.name << " at " << sz.cx << "x" << sz.cy << ", alpha " << band[0] << ".." << band[1];
        }
        EXPECT_FALSE(FrameMask(p.img, Size(430, 430)).Rects(255, 255).empty()) << p.name;
    }
}
