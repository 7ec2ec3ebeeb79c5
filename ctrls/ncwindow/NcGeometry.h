#pragma once
// The arithmetic of the custom frame: frame zones, logical positions, the drop-shadow bands and
// the stretch of shadow and background images. Pure functions.
#include <cstdint>
#include "kit/core/Geom.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/image/Image.h"

namespace ctrls {

// Frame zones, as the hit test answers them.
enum NcZone {
    NC_CLIENT = -1,
    NC_TOPLEFT = 0, NC_TOP = 1, NC_TOPRIGHT = 2,
    NC_LEFT = 3, NC_CAPTION = 4, NC_RIGHT = 5,
    NC_BOTTOMLEFT = 6, NC_BOTTOM = 7, NC_BOTTOMRIGHT = 8,
};

// The zone of p (window coordinates) in a window of size sz; points outside are classified by
// the same comparisons.
int NcHitTest(kit::Size sz, kit::Size size_grip, const kit::Rect& borders, int title_height, kit::Point p);

// The window command that moves (0xF009) or sizes (0xF000 + edge) the window by a zone.
int NcDragCommand(int zone);

// A logical position resolved in an area: centre, right/bottom, size (both edges) or left/top.
kit::Rect ResolveLogPos(const kit::Ctrl::LogPos& pos, kit::Size area);

// Drop-shadow rings: how many a style's shadow value makes, each ring's constant alpha, and the
// lowest alpha of the window's band and of each ring's band (bands end one below the next).
int ShadowRingCount(int shadow);
std::uint8_t RingAlpha(int i, int n);
int WindowBandLow(int n);
int RingBandLow(int i, int n);

// The source column (or row) a destination pixel of the layered shadow reads: hot + 1 pixels
// at each end unscaled, the rest by nearest neighbour.
int ShadowStretchSource(int x, int hot, int src_len, int dst_len);

// The nine parts of a background image stretched over a target, by the kit's rule for its hot
// spots: the fixed top-left corner size p, the source centre sr, the far margins m and the
// target centre c (empty: nothing is painted).
struct NinePart {
    kit::Point p;
    kit::Rect sr;
    kit::Size m;
    kit::Rect c;
};
NinePart NinePartGeometry(const kit::Image& img, kit::Size target);

}  // namespace ctrls
