/*
 * Paints sample pictures from plain rectangles and ellipses, so no image files are loaded. Each
 * function draws on its own local canvas and shares no state with the others. Sizes are in pixels,
 * and shapes are placed by integer division.
 */
#include "tests/ctrls_widgets/Pictures.h"
#include <cmath>
#include "ctrls/image/ImageUtil.h"
#include "kit/draw/Draw.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageOps.h"

namespace ctrls::gallery {

kit::Image ButtonLook(kit::Color top, kit::Color bottom, kit::Color border) {
    const int n = 24;
    kit::ImageDraw iw(n, n);
    iw.DrawRect(0, 0, n, n, border);
    for (int y = 1; y < n - 1; ++y) {
        // Rows 1 to 22 blend over 23 steps, so neither end colour appears pure: from 0 to 230,
        // they run from 10 to 220.
        auto mix = [&](int a, int b) { return a + (b - a) * y / (n - 1); };
        iw.DrawRect(1, y, n - 2, 1, kit::Color(mix(top.GetR(), bottom.GetR()), mix(top.GetG(), bottom.GetG()),
                                               mix(top.GetB(), bottom.GetB())));
    }
    return kit::WithHotSpot(imgutil::RoundCorners(iw.GetResult()), 5, 5);
}

std::vector<kit::Image> SpinnerFrames(int n) {
    std::vector<kit::Image> frames;
    for (int f = 0; f < 12; ++f) {
        kit::ImageDraw iw(n, n);
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            int x = int(n / 2 + std::cos(a) * (n / 2 - 4)), y = int(n / 2 + std::sin(a) * (n / 2 - 4));
            // Adding 12 keeps the remainder non-negative when i exceeds f. In frame 0, dot 0 is
            // darkest at 40, dot 11 follows at 102, and dot 1 is capped at 220.
            int age = (f - i + 12) % 12;
            int v = age == 0 ? 40 : std::min(220, 90 + age * 12);
            iw.DrawEllipse(kit::Rect(x - 2, y - 2, x + 3, y + 3), kit::Color(v, v, std::min(255, v + 30)));
        }
        frames.push_back(iw);
    }
    return frames;
}

kit::Image Disc(int n, kit::Color c) {
    kit::ImageDraw iw(n, n);
    iw.DrawEllipse(kit::Rect(0, 0, n, n), c);
    return iw;
}

kit::Image Portrait(int cx, int cy, kit::Color ground) {
    kit::ImageDraw iw(cx, cy);
    iw.DrawRect(0, 0, cx, cy, ground);
    int r = std::min(cx, cy) / 4;
    iw.DrawEllipse(kit::Rect(cx / 2 - r, cy / 3 - r, cx / 2 + r, cy / 3 + r), kit::Color(250, 220, 190));
    // The ellipse reaches 3 * r below the canvas, so only its upper part shows, as shoulders.
    iw.DrawEllipse(kit::Rect(cx / 2 - 2 * r, cy / 3 + r + 4, cx / 2 + 2 * r, cy + 3 * r), kit::Color(60, 90, 160));
    return iw;
}

}  // namespace ctrls::gallery
