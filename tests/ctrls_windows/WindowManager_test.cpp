// Managers that come and go change the desktop for the rest of a process: these run in their own.
#include <gtest/gtest.h>
// X11 names before the kit's own Display.
#include "tests/ctrls_windows/MoveSizeCheck.h"
#include "tests/ctrls_windows/WindowManager.h"
#include "ctrls/ncwindow/NcShadow.h"
#include "kit/ctrls/Button.h"
#include "tests/ctrls_windows/ExampleWindow.h"

using namespace kit;

// Rings or a layered shadow window lie over the window's rectangle: the window still takes
// the clicks, and a move does not draw the layered shadow again.
TEST(NcWindowDisplay, ShadowsUnderACompositorLeaveTheWindowItsInput) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    ctrls::test::Compositor compositor;
    if (!compositor.Running()) GTEST_SKIP() << "no compositing manager";
    for (int shadow : {2, -1}) {
        ctrls::NcCtrlBase::Style st = ctrls::example::FrameStyle();
        st.shadow = shadow;
        ctrls::NcWindow w;
        w.SetStyle(&st);
        Button b;
        int clicks = 0;
        b.WhenAction = [&] { ++clicks; };
        w.Add(b.SetLabel("click").LeftPos(150, 100).TopPos(120, 30));
        w.SetRect(100, 100, 400, 300);
        w.Open();
        ASSERT_TRUE(kit::test::WaitFor([&] { return w.IsForeground(); }));
        if (shadow > 0) {
            EXPECT_EQ(w.GetRingCount(), 2);
            for (int i = 0; i < w.GetRingCount(); ++i) EXPECT_TRUE(w.GetRing(i).IsOpen()) << i;
        } else {
            ASSERT_NE(w.GetShadowWnd(), nullptr);
            EXPECT_TRUE(w.GetShadowWnd()->IsOpen());
        }
        kit::test::Settle(*x);
        x.Click(b.GetScreenRect().CenterPoint());
        EXPECT_TRUE(kit::test::WaitFor([&] { return clicks == 1; })) << "shadow " << shadow;
        if (ctrls::ShadowWnd* sw = w.GetShadowWnd()) {
            int drawn = sw->updates;
            w.SetRect(w.GetRect().Offseted(30, 20));
            kit::test::Settle(*x);
            EXPECT_EQ(sw->GetRect().TopLeft(), w.GetRect().TopLeft()) << "the shadow follows";
            EXPECT_EQ(sw->updates, drawn) << "a move draws nothing again";
            // A burst of resizes draws once, after the burst.
            Rect r = w.GetRect();
            w.SetRect(RectC(r.left, r.top, r.Width() + 10, r.Height()));
            w.SetRect(RectC(r.left, r.top, r.Width() + 20, r.Height() + 10));
            EXPECT_EQ(sw->updates, drawn);
            EXPECT_TRUE(kit::test::WaitFor([&] { return sw->updates == drawn + 1; }));
            EXPECT_EQ(sw->GetRect(), w.GetRect());
        }
        w.Close();
    }
}

TEST(NcWindowDisplay, MovesSizesAndMaximisesUnderAWindowManager) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    ctrls::test::WindowManager wm;
    ASSERT_TRUE(wm.WaitReady(*x)) << "openbox did not start";
    ctrls::test::MoveSizeMaximize(x);
}
