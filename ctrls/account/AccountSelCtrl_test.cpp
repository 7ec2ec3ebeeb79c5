/*
 * Drives the control in a test window with simulated mouse input and a fake clock, then checks its
 * state or the colours of rendered pixels. Advancing the clock runs the hover poll, which ticks
 * every 200 ms, so tests of the delete button move the mouse first and advance afterwards. Frame
 * checks need no advance, because painting reads the hover flags directly.
 */
#include "ctrls/account/AccountSelCtrl.h"
#include <gtest/gtest.h>
#include <memory>
#include "ctrls/animation/test/FakeClock.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;
using ctrls::test::FakeClock;
using kit::test::At;
using kit::test::Hex;

namespace {
const kit::Color kPicture(200, 40, 40);
kit::Image Picture(int cx = 120, int cy = 120) { return kit::CreateImage(kit::Size(cx, cy), kPicture); }

struct Tile {
    // Declared before the control, so the clock exists when the control's constructor arms its
    // first poll and outlives the control at destruction.
    FakeClock clock;
    kit::test::Window w;
    AccountSelCtrl t;
    int deletes = 0;
    Tile() {
        t.WhenDelete = [this] { ++deletes; };
        // The rectangle has to come before SetImage, which returns without adding the check box
        // and delete button while the control is empty.
        w.win << t.SetRect(10, 10, 60, 60);
        t.SetImage(Picture());
        w.Open();
    }
    kit::Image Shot() { return w.Render(); }
    // The delete button's centre in window coordinates.
    kit::Point DelPoint() { return t.del.GetScreenRect().CenterPoint() - w.win.GetScreenRect().TopLeft(); }
};
}  // namespace

TEST(AccountSelCtrl, DisplaySizeFollowsTheRequestAndThePicture) {
    struct Case { kit::Size req; kit::Image pic; kit::Size want; };
    const Case cases[] = {
        {{30, 30}, Picture(120, 80), {30, 30}},
        {{60, 0}, Picture(120, 80), {60, 40}},
        {{0, 40}, Picture(120, 80), {60, 40}},
        {{0, 0}, Picture(120, 80), {120, 80}},
        {{0, 20}, kit::Image(), {20, 20}},
        {{20, 0}, kit::Image(), {20, 20}},
        {{0, 0}, kit::Image(), {1, 1}},
    };
    for (const Case& c : cases) {
        AccountSelCtrl t;
        int changes = 0;
        t.WhenSizeChange = [&] { ++changes; };
        t.SetRect(0, 0, 30, 30);
        t.SetDisplaySize(c.req);
        t.SetImage(c.pic);
        EXPECT_EQ(t.GetDisplaySize(), c.want) << c.req.cx << "x" << c.req.cy;
        // Nothing resizes the control here, so it stays 30 x 30 and one case can notify twice: 60
        // x 0 gives 60 x 60 before the picture is set and 60 x 40 after. Hence the test for any
        // change, not a count.
        EXPECT_EQ(changes > 0, c.want != kit::Size(30, 30));
    }
}

TEST(AccountSelCtrl, TheDeleteButtonShowsWhileTheMouseIsOverTheTile) {
    Tile f;
    EXPECT_FALSE(f.t.IsDeleteShown());
    EXPECT_EQ(f.t.del.GetTip(), "删除帐号");
    f.w.Move(kit::Point(30, 40));
    f.clock.Advance(200);
    EXPECT_TRUE(f.t.IsDeleteShown());
    f.w.Move(f.DelPoint());
    // Two polls pass with the mouse on the button, where the tile's own hover flag no longer has
    // to hold.
    f.clock.Advance(400);
    EXPECT_TRUE(f.t.IsDeleteShown()) << "kept over the button";
    f.w.Move(kit::Point(200, 150));
    f.clock.Advance(200);
    EXPECT_FALSE(f.t.IsDeleteShown());
}

TEST(AccountSelCtrl, PressingDeleteFiresOnceAtThePress) {
    Tile f;
    f.w.Move(kit::Point(30, 40));
    f.clock.Advance(200);
    kit::Point p = f.DelPoint();
    f.w.Move(p);
    f.w.Down(p);
    EXPECT_EQ(f.deletes, 1);
    f.w.Up(p);
    EXPECT_EQ(f.deletes, 1);
}

TEST(AccountSelCtrl, AHoveredTileHasAFrameInsideThePicturesEdge) {
    Tile f;
    kit::Image plain = f.Shot();
    // inner = (13, 18) .. (63, 68) in the window: the tile stretched over it.
    EXPECT_EQ(Hex(At(plain, 38, 43)), Hex(kPicture));
    EXPECT_EQ(Hex(At(plain, 14, 40)), Hex(kPicture));
    f.w.Move(kit::Point(38, 43));
    kit::Image hot = f.Shot();
    // The right and bottom edges are exclusive, so the last frame pixels are at x = 62 and y = 67.
    for (kit::Point p : {kit::Point(13, 40), kit::Point(14, 40), kit::Point(40, 18), kit::Point(62, 40), kit::Point(40, 67)})
        EXPECT_EQ(Hex(At(hot, p.x, p.y)), "537ba9") << p.x << "," << p.y;
    EXPECT_EQ(Hex(At(hot, 15, 40)), Hex(kPicture)) << "2 pixels wide";
    EXPECT_EQ(Hex(At(hot, 38, 43)), Hex(kPicture));

    f.t.SetHoverImage(kit::CreateImage(kit::Size(4, 4), kit::Color(0, 0, 250)));
    // SetHoverImage stores the image without repainting.
    f.t.Refresh();
    EXPECT_EQ(Hex(At(f.Shot(), 38, 43)), "0000fa") << "the hover image over the tile";
}

TEST(AccountSelCtrl, ReadOnlyShowsOnlyThePicture) {
    Tile f;
    f.t.HideControls();
    f.w.Move(kit::Point(38, 43));
    f.clock.Advance(1000);
    EXPECT_FALSE(f.t.IsDeleteShown());
    EXPECT_FALSE(f.t.check.IsShown());
    kit::Image img = f.Shot();
    EXPECT_EQ(Hex(At(img, 40, 40)), Hex(kPicture));
    EXPECT_EQ(Hex(At(img, 14, 40)), Hex(kPicture)) << "no frame";
    // Outside read-only mode the tile ends before x = 63, so the picture's colour at 68 shows that
    // it fills the full 60 pixels.
    EXPECT_EQ(Hex(At(img, 68, 40)), Hex(kPicture)) << "over the whole control";
}

TEST(AccountSelCtrl, ATileMayBeDeletedFromItsDeleteHandler) {
    FakeClock clock;
    kit::test::Window w;
    auto t = std::make_unique<AccountSelCtrl>();
    w.win << t->SetRect(10, 10, 60, 60);
    t->SetImage(Picture());
    w.Open();
    // Destroys the control, and the button with it, while the button's LeftDown is still running.
    t->WhenDelete = [&] { t.reset(); };
    w.Move(kit::Point(30, 40));
    clock.Advance(200);
    kit::Point p = t->del.GetScreenRect().CenterPoint() - w.win.GetScreenRect().TopLeft();
    w.Move(p);
    w.Down(p);
    EXPECT_FALSE(t);
    w.Up(p);
    // Runs past several poll intervals, where a timer still bound to the destroyed tile would
    // fire.
    clock.Advance(1000);
}
