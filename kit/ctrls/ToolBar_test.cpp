/*
 * Drives a ToolButton and a ToolBar in a test window with simulated pointer input and checks the
 * result by rendering and reading single pixels. Each look under test is set to its own probe
 * colour, so the colour found at a point tells which part of the style was painted there. Both
 * tests change a copy of the default style before handing it to the control.
 */
#include "kit/ctrls/ToolBar.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"

using namespace kit;
using namespace kit::test;

// The cases run in order on one button and build on each other: the check made while hot gives
// state 5, and moving away then leaves 4.
TEST(ToolButton, SixStatesPaintTheirLooksAndAdjustTheImage) {
    static ToolButton::Style st = ToolButton::StyleDefault();
    for (int i = 0; i < 6; ++i) {
        st.look[i] = Probe(i);
        // With no shift the 8x8 image stays centred in the 30x30 button and covers (15, 15), while
        // (2, 2) shows bare look.
        st.offset[i] = Point(0, 0);
    }
    st.light[1] = true;
    Window w;
    ToolButton b;
    b.SetStyle(st).SetImage(CreateImage(Size(8, 8), Color(0, 0, 0)));
    int pushes = 0;
    b.WhenPush = [&] { ++pushes; };
    w.win << b.SetRect(0, 0, 30, 30);
    w.Open();
    struct Case { std::function<void()> set; int state; } cases[] = {
        {[] {}, 0},
        {[&] { w.Move(Point(3, 3)); }, 1},
        {[&] { b.Check(true); }, 5},
        {[&] { w.Move(Point(200, 100)); }, 4},
        {[&] { b.Check(false); w.Move(Point(3, 3)); w.Down(Point(3, 3)); }, 2},
        {[&] { w.Up(Point(3, 3)); b.Disable(); }, 3},
    };
    for (auto& c : cases) {
        c.set();
        EXPECT_EQ(b.ToolState(), c.state);
        Image img = w.Render();
        EXPECT_EQ(Hex(At(img, 2, 2)), Hex(Probe(c.state))) << c.state;
        if (c.state == 1) {
            EXPECT_EQ(Hex(At(img, 15, 15)), "7f7f7f") << "lightened image";
        } else if (c.state == 0) {
            EXPECT_EQ(Hex(At(img, 15, 15)), "000000");
        }
    }
    EXPECT_EQ(pushes, 1);
}

TEST(ToolBar, BuildsButtonsAndSeparatorsFromItsStyle) {
    static ToolBar::Style st = ToolBar::StyleDefault();
    st.look = Probe(0);
    st.buttonstyle.look[0] = Probe(1);
    st.separator.l1 = Probe(2);
    st.buttonminsize = Size(20, 20);
    Window w;
    ToolBar tb;
    tb.SetStyle(st);
    int a = 0;
    Image icon = CreateImage(Size(10, 10), Color(0, 0, 0));
    tb.Set([&](Bar& bar) {
        bar.Add("Open", icon, [&] { ++a; });
        bar.Separator();
        bar.Add(false, "Off", icon, [&] { ++a; });
    });
    w.win << tb.SetRect(0, 0, 200, 24);
    w.Open();
    ASSERT_NE(tb.GetButton(0), nullptr);
    EXPECT_EQ(tb.GetButton(1), nullptr);
    EXPECT_EQ(tb.GetButton(0)->GetTip(), "Open");
    // Separators take an index too, so the disabled button is item 2.
    Rect r0 = tb.GetButton(0)->GetRect(), r2 = tb.GetButton(2)->GetRect();
    Image img = w.Render();
    EXPECT_EQ(Hex(At(img, r0.left + 1, r0.top + 1)), Hex(Probe(1)));
    EXPECT_EQ(Hex(At(img, 199, 1)), Hex(Probe(0)));
    EXPECT_EQ(Hex(At(img, r0.right + 2, 12)), Hex(Probe(2)));
    w.Click(r0.CenterPoint());
    // The click on the disabled button must not run its action, so the count stays at 1.
    w.Click(r2.CenterPoint(), 5000);
    EXPECT_EQ(a, 1);
}
