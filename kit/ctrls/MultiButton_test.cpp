/*
 * Checks button looks and pushes by painting with a distinct probe colour for each look and
 * reading single pixels back. The first test drives a plain MultiButton, the second a drop-down
 * edit field whose button sits in its frame. Both start from ProbeStyle, so the expected colours
 * follow from the numbers set there.
 */
#include "kit/ctrls/MultiButton.h"
#include "kit/ctrls/DropChoice.h"
#include "kit/ctrls/EditField.h"
#include "kit/ctrls/Looks.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;

namespace {
// One static object serves all callers, because controls keep only a pointer to their style.
MultiButton::Style& ProbeStyle() {
    static MultiButton::Style s = [] {
        MultiButton::Style s = MultiButton::StyleDefault();
        for (int i = 0; i < 4; ++i) {
            s.look[i] = Probe(0);
            // Only simple differs by state, so a lone button shows its state as Probe(1) to
            // Probe(4).
            s.simple[i] = Probe(1 + i);
            s.right[i] = Probe(5);
            s.rmiddle[i] = Probe(6);
            s.left[i] = Probe(7);
            s.trivial[i] = Probe(7);
            s.edge[i] = BorderLook(Probe(4 + i % 2), 2);
        }
        s.sep1 = s.sep2 = Value();
        s.paper = Probe(6);
        s.margin = Rect(2, 2, 2, 2);
        s.border = 0;
        s.stdwidth = 20;
        return s;
    }();
    return s;
}
}  // namespace

TEST(MultiButton, ButtonLooksFollowPositionAndState) {
    Window w;
    MultiButton mb;
    mb.SetStyle(ProbeStyle());
    int pushed = 0;
    mb.AddButton().WhenPush = [&] { ++pushed; };
    w.win << mb.SetRect(0, 0, 100, 20);
    w.Open();
    Image img = w.Render();
    EXPECT_EQ(Hex(At(img, 90, 10)), Hex(Probe(1))) << "single button: simple";
    EXPECT_EQ(Hex(At(img, 10, 10)), Hex(Probe(6))) << "paper over the main look";
    EXPECT_EQ(Hex(At(img, 10, 0)), Hex(Probe(0))) << "main look around it";
    w.Move(Point(90, 10));
    EXPECT_EQ(Hex(At(w.Render(), 90, 10)), Hex(Probe(2))) << "hot";
    w.Down(Point(90, 10));
    EXPECT_EQ(Hex(At(w.Render(), 90, 10)), Hex(Probe(3))) << "pressed";
    w.Up(Point(90, 10));
    EXPECT_EQ(pushed, 1);
    // With a second button the simple look no longer applies. The right buttons now cover 80 to
    // 100 and 60 to 80, and the left one 0 to 20.
    mb.AddButton();
    mb.AddButton().Left();
    img = w.Render();
    EXPECT_EQ(Hex(At(img, 90, 10)), Hex(Probe(5))) << "outer right";
    EXPECT_EQ(Hex(At(img, 70, 10)), Hex(Probe(6))) << "inner right";
    EXPECT_EQ(Hex(At(img, 10, 10)), Hex(Probe(7))) << "left";
    mb.Disable();
    EXPECT_EQ(mb.GetButtonState(0), 3);
}

TEST(DropChoice, FrameButtonDropsTheListAndTakesTheChoice) {
    // A copy, so that usetrivial does not leak into the style the other test uses.
    static MultiButton::Style st = ProbeStyle();
    st.usetrivial = true;
    Window w;
    WithDropChoice<EditString> e;
    e.SetMultiButtonStyle(st);
    for (const char* item : {"first", "second", "third"}) e.AddList(String(item));
    int selected = 0;
    e.WhenSelect = [&] { ++selected; };
    w.win << e.SetRect(10, 10, 150, 24);
    w.Open();
    Image img = w.Render();
    EXPECT_EQ(Hex(At(img, 11, 20)), Hex(Probe(4))) << "edge";
    // The field ends at x 160 and its edge takes 2, so the 20 wide button covers 138 to 158.
    EXPECT_EQ(Hex(At(img, 140, 14)), Hex(Probe(7))) << "trivial drop button";
    // The edge takes 2 on each side and the button 20, which leaves 126 by 20.
    EXPECT_EQ(e.GetSize(), Size(150 - 4 - 20, 20));
    w.Click(Point(150, 20));
    ASSERT_TRUE(e.IsDropped());
    auto& list = *host::FindHeadlessWindow(e.list.GetHWND());
    // One line height down plus 3 lands inside the second row.
    Point second(5, e.list.GetLineCy() + 3);
    list.SendMouse({HOST_MOVE, HOST_NOBUTTON, second, 0, 0, 0});
    list.SendMouse({HOST_DOWN, HOST_LEFT, second, 0, K_MOUSELEFT, 9000});
    list.SendMouse({HOST_UP, HOST_LEFT, second, 0, 0, 9010});
    EXPECT_FALSE(e.IsDropped());
    EXPECT_EQ(~e, Value("second"));
    EXPECT_EQ(selected, 1);
    e.SetFocus();
    EXPECT_TRUE(w.Key(K_ALT_DOWN));
    ASSERT_TRUE(e.IsDropped());
    EXPECT_EQ(e.list.GetCursor(), 1);
    // Escape closes the list without a choice, so the count of selections stays at 1.
    e.list.Key(K_ESCAPE, 1);
    EXPECT_FALSE(e.IsDropped());
    EXPECT_EQ(selected, 1);
}
