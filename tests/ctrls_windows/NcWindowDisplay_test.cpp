#include <gtest/gtest.h>
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/core/TimeCallback.h"
#include "tests/ctrls_windows/WindowManager.h"
#include "tests/kit_window/XDisplay.h"

using namespace kit;
using kit::test::Near;
using kit::test::WaitFor;

namespace {

const Color kBlue(0, 0, 200);

struct BlueWindow {
    BlueWindow() {
        st = ctrls::NcCtrlBase::StyleDefault();
        st.bg = st.bg_nofocus = kBlue;
        w.SetStyle(&st);
        w.Sizeable().SetRect(100, 100, 300, 200);
    }
    ctrls::NcCtrlBase::Style st;
    ctrls::NcWindow w;
};

// Presses at from, moves to to once the window's own loop runs, and releases when done(); the
// release ends the loop.
bool DragWhileLooping(kit::test::XDisplay& x, TopWindow& w, Point from, Point to, std::function<bool()> done) {
    x.MoveMouse(from);
    kit::test::Settle(*x);
    x.Button(1, true);
    bool released = false;
    kit::SetTimeCallback(-20, [&] {
        if (released || !w.InMoveSizeLoop()) return;
        x.MoveMouse(to);
        if (done()) {
            x.Button(1, false);
            released = true;
        }
    }, &released);
    bool ok = WaitFor([&] { return released && !w.InMoveSizeLoop(); });
    kit::KillTimeCallback(&released);
    if (!released) x.Button(1, false);
    return ok;
}

void DoubleClick(kit::test::XDisplay& x, Point p) {
    x.MoveMouse(p);
    kit::test::Settle(*x);
    x.Click(p);
    x.Click(p);
}

// Moves by the caption, sizes by the grip, maximises and restores by double clicks.
void MoveSizeMaximize(kit::test::XDisplay& x) {
    BlueWindow b;
    ctrls::NcWindow& w = b.w;
    w.Open();
    kit::test::Settle(*x);
    Rect r = w.GetScreenRect();
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(r.TopLeft() + Point(150, 150)), kBlue); }));

    Point caption = r.TopLeft() + Point(60, 10);
    ASSERT_TRUE(DragWhileLooping(x, w, caption, caption + Point(60, 30),
                                 [&] { return w.GetRect().TopLeft() == r.TopLeft() + Point(60, 30); }));
    EXPECT_EQ(w.GetRect(), r.Offseted(60, 30));
    r = w.GetRect();

    Point grip = r.BottomRight() - Point(4, 4);
    ASSERT_TRUE(DragWhileLooping(x, w, grip, grip + Point(40, 20),
                                 [&] { return w.GetRect().GetSize() == Size(340, 220); }));
    EXPECT_EQ(w.GetRect(), RectC(r.left, r.top, 340, 220));
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(r.TopLeft() + Point(330, 210)), kBlue); }));
    r = w.GetRect();

    DoubleClick(x, r.TopLeft() + Point(60, 10));
    ASSERT_TRUE(WaitFor([&] { return w.IsMaximized(); }));
    EXPECT_EQ(w.GetRect(), GetWorkArea());
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(GetWorkArea().BottomRight() - Point(30, 30)), kBlue); }));
    kit::test::Settle(*x);
    DoubleClick(x, GetWorkArea().TopLeft() + Point(60, 10));
    ASSERT_TRUE(WaitFor([&] { return !w.IsMaximized(); }));
    EXPECT_EQ(w.GetRect(), r);
    w.Close();
}

}  // namespace

TEST(NcWindowDisplay, MovesSizesAndMaximisesWithoutAWindowManager) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    MoveSizeMaximize(x);
}

TEST(NcWindowDisplay, MovesSizesAndMaximisesUnderAWindowManager) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    ctrls::test::WindowManager wm;
    ASSERT_TRUE(wm.WaitReady(*x)) << "openbox did not start";
    MoveSizeMaximize(x);
}
