/*
 * Turns sizes, positions and shadow values into zones, rectangles and alpha limits, with integer
 * arithmetic and no stored state. Hit-test zones index the command table, and the ring formulas
 * divide the alpha scale so that neighbouring bands meet without overlap.
 */
#include "ctrls/ncwindow/NcGeometry.h"
#include <algorithm>
#include "kit/draw/ChPaint.h"

namespace ctrls {

int NcHitTest(kit::Size sz, kit::Size grip, const kit::Rect& b, int title_height, kit::Point p) {
    int w = sz.cx, h = sz.cy, x = p.x, y = p.y;
    // Tested before the borders, so the grip wins where it reaches into the client area; it
    // applies just inside the window.
    if (w - grip.cx <= x && x < w && h - grip.cy <= y && y < h) return NC_BOTTOMRIGHT;
    if (y < b.top) return x < b.left ? NC_TOPLEFT : x >= w - b.right ? NC_TOPRIGHT : NC_TOP;
    if (y < h - b.bottom) {
        if (x < b.left) return NC_LEFT;
        if (x >= w - b.right) return NC_RIGHT;
        return y - b.top < title_height ? NC_CAPTION : NC_CLIENT;
    }
    return x < b.left ? NC_BOTTOMLEFT : x >= w - b.right ? NC_BOTTOMRIGHT : NC_BOTTOM;
}

int NcDragCommand(int zone) {
    static const int command[] = {0xF004, 0xF003, 0xF005, 0xF001, 0xF009, 0xF002, 0xF007, 0xF006, 0xF008};
    return zone >= 0 && zone <= 8 ? command[zone] : 0;
}

namespace {
void ResolveAxis(const kit::Ctrl::Logc& l, int n, int& low, int& high) {
    int a = l.GetA(), b = l.GetB();
    switch (l.GetAlign()) {
    // Doubling a leaves a single halving, which truncates: n 200, a -3 and b 31 give (200 - 6 -
    // 31) / 2 = 81.
    case kit::Ctrl::CENTER: low = (n + 2 * a - b) / 2; high = low + b; break;
    case kit::Ctrl::RIGHT: high = n - a; low = high - b; break;
    case kit::Ctrl::SIZE: low = a; high = n - b; break;
    default: low = a; high = a + b; break;
    }
}
}  // namespace

kit::Rect ResolveLogPos(const kit::Ctrl::LogPos& pos, kit::Size area) {
    kit::Rect r;
    ResolveAxis(pos.x, area.cx, r.left, r.right);
    ResolveAxis(pos.y, area.cy, r.top, r.bottom);
    return r;
}

int ShadowRingCount(int shadow) { return shadow > 255 ? 254 : std::max(shadow, 0); }

// With n = 2, ring 0 gets 257 / 6 + 1 = 43 and ring 1 gets 765 / 6 + 1 = 128.
std::uint8_t RingAlpha(int i, int n) { return std::uint8_t((n + 255 + 508 * i) / (2 * n + 2) + 1); }

int WindowBandLow(int n) { return 254 * n / (n + 1) + 1; }

int RingBandLow(int i, int n) { return i == 0 ? 5 : 254 * i / (n + 1) + 1; }

int ShadowStretchSource(int x, int hot, int src, int dst) {
    int s;
    if (x <= hot)
        s = x;
    else if (x >= dst - hot - 1)
        s = src + x - dst;
    else
        s = (x - hot) * (src - 2 * hot) / std::max(dst - 2 * hot, 1) + hot;
    // A hot spot too large for the source would otherwise give an index outside it.
    return std::clamp(s, 0, std::max(src - 1, 0));
}

NinePart NinePartGeometry(const kit::Image& img, kit::Size sz) {
    kit::Size isz = img.GetSize();
    NinePart n;
    n.sr = kit::NinePartCentre(img);
    n.p = n.sr.TopLeft();
    n.m = kit::Size(isz.cx - n.sr.right, isz.cy - n.sr.bottom);
    n.c = kit::RectC(n.p.x, n.p.y, sz.cx - n.sr.left - n.m.cx, sz.cy - n.sr.top - n.m.cy);
    return n;
}

}  // namespace ctrls
