#include "kit/core/Geom.h"

#include <gtest/gtest.h>

using namespace kit;

TEST(Rect, HalfOpenGeometry) {
    Rect r(10, 20, 30, 60);
    EXPECT_EQ(r.GetSize(), Size(20, 40));
    EXPECT_TRUE(r.Contains(Point(10, 20)));
    EXPECT_FALSE(r.Contains(Point(30, 20)));  // right edge is outside
    EXPECT_EQ(r.CenterPoint(), Point(20, 40));
    EXPECT_EQ(RectC(1, 2, 3, 4), Rect(1, 2, 4, 6));
    EXPECT_EQ(r.Deflated(1, 2, 3, 4), Rect(11, 22, 27, 56));
    Rect m = r;
    m.Deflate(Rect(1, 2, 3, 4));
    EXPECT_EQ(m, r.Deflated(1, 2, 3, 4));
    m.Inflate(Rect(1, 2, 3, 4));
    EXPECT_EQ(m, r);
    EXPECT_EQ(r & Rect(25, 50, 100, 100), Rect(25, 50, 30, 60));
    EXPECT_TRUE((r & Rect(40, 0, 50, 10)).IsEmpty());
    EXPECT_EQ(r | Rect(), r);
    EXPECT_EQ(r | Rect(0, 0, 1, 1), Rect(0, 0, 30, 60));
    EXPECT_FALSE(r.Intersects(Rect(30, 20, 40, 30)));
    EXPECT_EQ(r + Point(1, 1), Rect(11, 21, 31, 61));
}

TEST(Zoom, RoundsToNearest) {
    EXPECT_EQ(10 * Zoom(3, 2), 15);
    EXPECT_EQ(5 * Zoom(1, 2), 3);
    EXPECT_EQ(-5 * Zoom(1, 2), -3);
    EXPECT_EQ(7 * Zoom(), 7);
    EXPECT_EQ(7 * Zoom(1, 0), 7);
}
