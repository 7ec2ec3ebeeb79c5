/*
 * Checks the frame arithmetic against hand-worked tables, without opening a window. Zones are
 * tested together with the command they lead to, positions mainly along x, and shadow bands and
 * stretching with small numbers where rounding shows. A change to the formulas must keep these
 * exact values, since truncation is part of what they check.
 */
#include <gtest/gtest.h>
#include "ctrls/ncwindow/NcGeometry.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;
using kit::Point;
using kit::Rect;
using kit::Size;

TEST(NcGeometry, HitTestZonesAndTheirCommands) {
    Size win(200, 100), grip(16, 16);
    Rect b(3, 3, 3, 3);
    // The border is 3 pixels and the caption 20, so row 22 is the last of the caption and 23 the
    // first below it; the grip starts at x 184 and y 84.
    struct Case { Point p; int zone; int command; } cases[] = {
        {{0, 0}, NC_TOPLEFT, 0xF004}, {{100, 1}, NC_TOP, 0xF003}, {{197, 2}, NC_TOPRIGHT, 0xF005},
        {{2, 50}, NC_LEFT, 0xF001},   {{100, 22}, NC_CAPTION, 0xF009}, {{100, 23}, NC_CLIENT, 0},
        {{198, 50}, NC_RIGHT, 0xF002}, {{1, 99}, NC_BOTTOMLEFT, 0xF007}, {{100, 98}, NC_BOTTOM, 0xF006},
        {{199, 99}, NC_BOTTOMRIGHT, 0xF008},
        {{185, 85}, NC_BOTTOMRIGHT, 0xF008},   // the grip reaches into the client area
        {{183, 85}, NC_CLIENT, 0},
        {{-5, 50}, NC_LEFT, 0xF001},           // outside: the same comparisons
        {{250, 150}, NC_BOTTOMRIGHT, 0xF008},
    };
    for (const Case& c : cases) {
        int zone = NcHitTest(win, grip, b, 20, c.p);
        EXPECT_EQ(zone, c.zone) << c.p.x << "," << c.p.y;
        EXPECT_EQ(NcDragCommand(zone), c.command) << c.p.x << "," << c.p.y;
    }
    // Without borders everything above the caption's bottom is caption.
    EXPECT_EQ(NcHitTest(win, grip, Rect(0, 0, 0, 0), 20, Point(0, 0)), NC_CAPTION);
    EXPECT_EQ(NcHitTest(win, grip, Rect(0, 0, 0, 0), 20, Point(0, 20)), NC_CLIENT);
}

TEST(NcGeometry, LogicalPositionsPerAlignment) {
    using C = kit::Ctrl;
    // Right: 200 - 5 = 195 and 195 - 30 = 165. Size: the second number is the far margin, 200 - 7
    // = 193.
    struct Case { C::Logc x; Rect want; } cases[] = {
        {C::Logc(C::LEFT, 5, 30), Rect(5, 0, 35, 0)},
        {C::Logc(C::RIGHT, 5, 30), Rect(165, 0, 195, 0)},
        {C::Logc(C::SIZE, 5, 7), Rect(5, 0, 193, 0)},
        {C::Logc(C::CENTER, 0, 30), Rect(85, 0, 115, 0)},
        {C::Logc(C::CENTER, -3, 31), Rect(81, 0, 112, 0)},   // (200 - 6 - 31) / 2 truncated
        {C::Logc(), Rect(-1, 0, 201, 0)},                      // not set: one pixel beyond each edge
    };
    for (const Case& c : cases) {
        // The vertical position has zero offset and size, so top and bottom stay 0 and the cases
        // differ in x alone.
        Rect r = ResolveLogPos(kit::LogPos(c.x, C::Logc(C::LEFT, 0, 0)), Size(200, 50));
        EXPECT_EQ(r, c.want) << c.x.GetAlign() << " " << c.x.GetA() << " " << c.x.GetB();
    }
    EXPECT_EQ(ResolveLogPos(kit::LogPos(), Size(20, 10)), Rect(-1, -1, 21, 11));
}

TEST(NcGeometry, ShadowBands) {
    EXPECT_EQ(ShadowRingCount(300), 254);
    EXPECT_EQ(ShadowRingCount(255), 255);
    EXPECT_EQ(ShadowRingCount(-1), 0);
    // For n = 4 the lows give ring bands 5..50, 51..101, 102..152 and 153..203, with the window
    // from 204 up.
    struct Case { int n; std::vector<int> alpha; int window_low; std::vector<int> low; } cases[] = {
        {1, {65}, 128, {5}},
        {2, {43, 128}, 170, {5, 85}},
        {4, {26, 77, 128, 179}, 204, {5, 51, 102, 153}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowBandLow(c.n), c.window_low) << c.n;
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(RingAlpha(i, c.n), c.alpha[size_t(i)]) << c.n << " " << i;
            EXPECT_EQ(RingBandLow(i, c.n), c.low[size_t(i)]) << c.n << " " << i;
        }
    }
    EXPECT_EQ(RingAlpha(0, 255), 1);
    // The last of 255 rings still stays below 255: (510 + 508 * 254) / 512 + 1 = 254.
    EXPECT_EQ(RingAlpha(254, 255), 254);
}

TEST(NcGeometry, ShadowStretchKeepsCornersAndScalesTheMiddle) {
    // Source 10 wide with hot spot 2: destination 20 wide.
    std::vector<int> got;
    for (int x = 0; x < 20; ++x) got.push_back(ShadowStretchSource(x, 2, 10, 20));
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 9}));
    // 3 is not below 5 - 2 - 1 = 2, so the far-end rule applies: 10 + 3 - 5 = 8.
    EXPECT_EQ(ShadowStretchSource(3, 2, 10, 5), 8) << "a small target is all corners";
}

TEST(NcGeometry, NinePartsFromHotSpots) {
    auto image = [](Size sz, Point p, Point q) { return kit::WithHotSpots(kit::CreateImage(sz, kit::White()), p, q); };
    // No hot spots: the whole image is the centre.
    NinePart n = NinePartGeometry(image(Size(6, 6), Point(0, 0), Point(0, 0)), Size(30, 20));
    EXPECT_EQ(n.sr, Rect(0, 0, 6, 6));
    EXPECT_EQ(n.c, Rect(0, 0, 30, 20));
    // One hot spot mirrors its corner.
    n = NinePartGeometry(image(Size(10, 10), Point(2, 3), Point(0, 0)), Size(30, 20));
    EXPECT_EQ(n.sr, Rect(2, 3, 8, 7));
    EXPECT_EQ(n.m, Size(2, 3));
    // The margins come off the target: 30 - 2 = 28 and 20 - 3 = 17.
    EXPECT_EQ(n.c, Rect(2, 3, 28, 17));
    // A first spot past the middle becomes the far edge.
    n = NinePartGeometry(image(Size(10, 10), Point(7, 2), Point(0, 0)), Size(30, 20));
    EXPECT_EQ(n.sr, Rect(2, 2, 7, 8));
    // Two spots, given in either order, bound the centre's last pixel.
    n = NinePartGeometry(image(Size(10, 10), Point(6, 1), Point(3, 8)), Size(30, 20));
    // The smaller coordinates give (3, 1); the larger, (6, 8), are included, so the exclusive
    // edges are 7 and 9.
    EXPECT_EQ(n.sr, Rect(3, 1, 7, 9));
    EXPECT_EQ(n.c, Rect(3, 1, 27, 19));
    // A target smaller than the corners leaves an empty centre.
    EXPECT_TRUE(NinePartGeometry(image(Size(10, 10), Point(4, 4), Point(0, 0)), Size(6, 20)).c.IsEmpty());
}
