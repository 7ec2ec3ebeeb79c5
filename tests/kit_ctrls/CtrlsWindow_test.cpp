/*
 * Opens a real menu and a real tooltip on an X display and drives them with pointer input sent
 * through XDisplay. MenuBar::Execute doesn't return until the menu is done, so a repeating timer
 * set up beforehand has to do the clicking. The tooltip test has no such loop and polls with
 * WaitFor between its pointer moves.
 */
#include <gtest/gtest.h>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/MenuBar.h"
#include "kit/ctrls/MenuPopUp.h"
#include "kit/ctrls/ToolTip.h"
#include "tests/support/XDisplay.h"

using namespace kit;
using namespace kit::test;

TEST(CtrlsOnDisplay, MenuPopsUpAndReturnsTheClickedItem) {
    SKIP_WITHOUT_DISPLAY();
    XDisplay x;
    TopWindow win;
    win.SetRect(100, 100, 300, 200);
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return win.IsOpen(); }));
    static MenuBar::Style st = MenuBar::StyleDefault();
    st.popupbody = Color(10, 200, 10);
    st.item = Color(200, 10, 10);
    std::string chosen;
    // Counts the ticks on which the menu is open but not yet painted; its address also names the
    // timer for KillTimeCallback.
    int tries = 0;
    bool clicked = false;
    // Clicks the second item once the menu shows on the screen; gives up after a while.
    SetTimeCallback(-20, [&] {
        MenuPopUp* m = MenuBar::GetOpenMenu();
        if (!m || clicked) return;
        // Item rectangles are relative to the menu's view, while pixels and clicks need screen
        // coordinates.
        Rect r = m->GetItemRect(1).Offseted(m->GetScreenView().TopLeft());
        if (Near(x.ScreenPixel(Point(r.right - 3, r.top + 2)), Color(10, 200, 10)) ||
            Near(x.ScreenPixel(Point(r.right - 3, r.top + 2)), Color(200, 10, 10))) {
            x.Click(r.CenterPoint());
            clicked = true;
        } else if (++tries > 500) {
            m->Dismiss();
        }
    }, &tries);
    bool any = MenuBar::Execute(&win, [&](Bar& bar) {
        bar.Add("First", [&] { chosen = "first"; });
        bar.Add("Second", [&] { chosen = "second"; });
    }, Point(150, 150), &st);
    // The callback holds references to this test's locals, so it must be gone before they are.
    KillTimeCallback(&tries);
    EXPECT_TRUE(any);
    EXPECT_EQ(chosen, "second");
    win.Close();
}

TEST(CtrlsOnDisplay, ToolTipAppearsOverAControlWithATip) {
    SKIP_WITHOUT_DISPLAY();
    XDisplay x;
    TopWindow win;
    Button b;
    b.SetLabel("Hover").Tip("the tip");
    win.SetRect(100, 100, 300, 200);
    win << b.SetRect(20, 20, 100, 30);
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return win.IsOpen(); }));
    Settle(*x);
    // The button covers x 120 to 220 and y 120 to 150 on the screen, so (150, 130) is over it;
    // (350, 250) further down is off it but still inside the window.
    x.MoveMouse(Point(100 + 50, 100 + 30));
    ASSERT_TRUE(WaitFor([] { return ToolTip::GetOpen() != nullptr; }, 10000));
    EXPECT_EQ(ToolTip::GetOpen()->Get(), "the tip");
    x.MoveMouse(Point(100 + 250, 100 + 150));
    EXPECT_TRUE(WaitFor([] { return ToolTip::GetOpen() == nullptr; }, 10000));
    win.Close();
}
