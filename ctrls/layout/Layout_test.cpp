#include "ctrls/layout/Layout.h"
#include <gtest/gtest.h>
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/test/Paint.h"

using namespace ctrls;

TEST(Layout, RowPlacesLeadingTrailingAndCentreControls) {
    kit::Ctrl parent, a, b, c, edit;
    parent.SetRect(0, 0, 300, 40);
    parent << a << b << c << edit;
    struct Case { int centre_min, limit, want; };
    for (Case k : {Case{-1, -1, 77}, Case{10, -1, 87}, Case{10, 60, 60}, Case{-1, 100, 77}})
        EXPECT_EQ(LayoutRow({&a, &b}, {4, 20, 2, 30, 0}, {&c}, {5, 16, 0}, &edit, k.centre_min, k.limit), k.want);
    EXPECT_EQ(a.GetRect().left, 4);
    EXPECT_EQ(a.GetRect().right, 24);
    EXPECT_EQ(b.GetRect().left, 26);
    EXPECT_EQ(b.GetRect().right, 56);
    EXPECT_EQ(c.GetRect().left, 300 - 21);
    EXPECT_EQ(c.GetRect().right, 300 - 5);
    EXPECT_EQ(edit.GetRect().left, 56);
    EXPECT_EQ(edit.GetRect().right, 300 - 21);

    // A null control keeps its elements of the size list but takes no room; short lists
    // read as zeros.
    EXPECT_EQ(LayoutColumn({nullptr, &a}, {1, 10, 2, 5}, {}, {}, nullptr), 1 + 5);
    EXPECT_EQ(a.GetPos().y, kit::Ctrl::PosTop(1, 5));
    EXPECT_EQ(LayoutRow({&a}, {}, {}, {}, nullptr), 0);
}

TEST(Layout, StripLinesControlsUpOnABaseline) {
    kit::Ctrl parent, a, b;
    parent.SetRect(0, 0, 300, 100);
    parent << a.SetRect(0, 0, 10, 12) << b.SetRect(0, 0, 10, 8);
    LayoutStrip({{&a, &b}, {20, 5, 40, 5}, kit::Point(200, 30), Strip::LEFTWARD});
    EXPECT_EQ(a.GetRect(), kit::Rect(180, 18, 200, 30));
    EXPECT_EQ(b.GetRect(), kit::Rect(135, 22, 175, 30));
    LayoutStrip({{&a, &b}, {20, 5}, kit::Point(10, 50), Strip::RIGHTWARD});
    EXPECT_EQ(a.GetRect(), kit::Rect(10, 38, 30, 50));
    EXPECT_EQ(b.GetRect(), kit::Rect(135, 22, 175, 30)) << "no width for the second: the strip ends";
    LayoutStrip({{&a, &b}, {0, 3}, kit::Point(0, 20), Strip::RIGHTWARD, true});
    EXPECT_EQ(a.GetRect(), kit::Rect(0, 8, 20, 20));
    EXPECT_EQ(b.GetRect(), kit::Rect(23, 12, 63, 20));
    LayoutStrip({{&a}, {1, 1}, kit::Point(0, 0), 7});
    EXPECT_EQ(a.GetRect(), kit::Rect(0, 8, 20, 20)) << "unknown direction: nothing";
}

TEST(Layout, PositionSettersReportChanges) {
    kit::Ctrl parent, c;
    parent.SetRect(0, 0, 100, 100);
    parent << c;
    EXPECT_TRUE(SetPosXIfChanged(&c, kit::Ctrl::PosLeft(5, 10)));
    EXPECT_FALSE(SetPosXIfChanged(&c, kit::Ctrl::PosLeft(5, 10)));
    EXPECT_FALSE(SetPosYIfChanged(nullptr, kit::Ctrl::PosTop(5, 10)));

    struct Case { kit::Logc from, want; };
    const Case cases[] = {
        {kit::Ctrl::PosCenter(20, 3), kit::Ctrl::PosCenter(20, 9)},
        {kit::Ctrl::PosTop(4, 20), kit::Ctrl::PosTop(4, 9)},
        {kit::Ctrl::PosBottom(4, 20), kit::Ctrl::PosBottom(4, 9)},
        {kit::Ctrl::PosSize(6, 7), kit::Ctrl::PosTop(6, 9)},
    };
    for (const Case& k : cases) {
        c.SetPosY(k.from);
        AdjustVertPos(&c, 9);
        EXPECT_EQ(c.GetPos().y, k.want);
    }
    AdjustVertPos(nullptr, 9);
}

TEST(Layout, BringToFrontRestoresAMinimisedWindowWithoutForcingTheFocus) {
    kit::test::Window a, b;
    a.Open();
    b.Open();
    a.win.Minimize();
    b.win.SetForeground();
    BringToFront(a.win);
    EXPECT_FALSE(a.win.IsMinimized());
    EXPECT_FALSE(a.win.IsForeground());
    BringToFront(a.win);
    EXPECT_TRUE(a.win.IsForeground());
    a.win.Hide();
    BringToFront(a.win);
    EXPECT_TRUE(a.win.IsShown());
}
