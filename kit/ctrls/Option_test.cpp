/*
 * Drives options, switches, labels and other small controls through simulated input and reads
 * painted pixels back. Looks get distinct probe colours, so one pixel tells which look was used.
 * Tests that need input open a Window, while those concerned only with painting use PaintCtrl.
 */
#include "kit/ctrls/Option.h"
#include "kit/ctrls/Align.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/SeparatorCtrl.h"
#include "kit/ctrls/Switch.h"
#include "kit/ctrls/Button.h"
#include "kit/draw/SColor.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"

using namespace kit;
using namespace kit::test;

TEST(Option, ClicksCycleThroughStatesAndPaintTheirLook) {
    static Option::Style st = Option::StyleDefault();
    for (int i = 0; i < 4; ++i) {
        st.unselected[i] = Probe(0);
        st.selected[i] = Probe(1);
        st.complex[i] = Probe(2);
        st.switch0[i] = Probe(3);
        st.switch1[i] = Probe(4);
    }
    // Only the disabled entry differs, so the later check can tell disabled from plain off.
    st.unselected[3] = Probe(5);
    Window w;
    Option o;
    o.SetStyle(st).ThreeState();
    int actions = 0;
    o.WhenAction = [&] { ++actions; };
    w.win << o.SetRect(0, 0, 100, 20);
    w.Open();
    auto box = [&] { return Hex(At(w.Render(), 5, 10)); };
    // The value and the look expected after each click, starting from 0: on, third state, off.
    struct Step { int value; int probe; } steps[] = {{1, 1}, {int(Null), 2}, {0, 0}};
    EXPECT_EQ(box(), Hex(Probe(0)));
    std::uint32_t t = 1000;
    for (auto s : steps) {
        w.Click(Point(5, 10), t += 1000);
        EXPECT_EQ(o.Get(), s.value);
        EXPECT_EQ(box(), Hex(Probe(s.probe)));
    }
    // One action for each click; the Set calls below do not add to it.
    EXPECT_EQ(actions, 3);
    o.SwitchImage().Set(1);
    EXPECT_EQ(box(), Hex(Probe(4)));
    // Off, check box look and disabled together select unselected[3], which is Probe(5).
    o.Set(0).SwitchImage(false).Disable();
    EXPECT_EQ(box(), Hex(Probe(5)));
    // ThreeState had cleared notnull; with it back on, Null is stored as 0.
    o.NotNull().Set(Null);
    EXPECT_EQ(o.Get(), 0);
}

TEST(Switch, CasesPaintPerStateAndFollowClicksAndKeys) {
    static Switch::Style st = Switch::StyleDefault();
    for (int i = 0; i < 4; ++i) {
        // Probes 0 to 3 mark the states of a case not chosen, 4 to 7 those of the chosen one.
        st.unpressed[i] = CreateImage(Size(10, 10), Probe(i));
        st.pressed[i] = CreateImage(Size(10, 10), Probe(i + 4));
    }
    // Three lines of 20 fill the height of 60, so y 10, 30 and 50 are the middles of cases 0, 1
    // and 2.
    st.linecy = 20;
    st.bg = Color(1, 1, 1);
    Window w;
    Switch s;
    s.SetStyle(st).SetLabel("one\ntwo\nthree");
    w.win << s.SetRect(0, 0, 100, 60);
    w.Open();
    s <<= 1;
    w.Move(Point(3, 50));
    Image img = w.Render();
    EXPECT_EQ(Hex(At(img, 2, 10)), Hex(Probe(0)));        // case 0: normal
    EXPECT_EQ(Hex(At(img, 2, 30)), Hex(Probe(4)));        // case 1: chosen
    EXPECT_EQ(Hex(At(img, 2, 50)), Hex(Probe(1)));        // case 2: hot
    EXPECT_EQ(Hex(At(img, 60, 2)), "010101");
    w.Down(Point(3, 50));
    // The button is still down: the case shows as pressed, and the value is checked only after the
    // release.
    EXPECT_EQ(s.CaseState(2), 2);
    w.Up(Point(3, 50));
    EXPECT_EQ(~s, Value(2));
    s.SetFocus();
    EXPECT_TRUE(w.Key(K_UP));
    EXPECT_EQ(s.GetIndex(), 1);
    s.Disable();
    // Case 0 is not chosen, so disabling the switch shows unpressed[3].
    EXPECT_EQ(Hex(At(w.Render(), 2, 10)), Hex(Probe(3)));
}

// Without a skin, a switch shows round radio marks: a ring for every case, a dot for the chosen.
TEST(Switch, DefaultLookIsRadioMarks) {
    Switch s;
    s.SetLabel("one\ntwo");
    s <<= 1;
    Image img = PaintCtrl(s, Size(100, 2 * s.GetStyle().linecy));
    // The top of a 13 high mark centred in its line. With a line height of 20 the marks would
    // start at 3 and 23.
    auto markTop = [&](int i) { return i * s.GetStyle().linecy + (s.GetStyle().linecy - 13) / 2; };
    for (int i = 0; i < 2; ++i) {
        int y = markTop(i);
        EXPECT_EQ(Hex(At(img, 0, y)), "ffffff") << "case " << i << ": the mark's corner is not painted";
        EXPECT_NE(Hex(At(img, 6, y)), "ffffff") << "case " << i << ": the ring's top";
        EXPECT_NE(Hex(At(img, 0, y + 6)), "ffffff") << "case " << i << ": the ring's left";
    }
    // Offset 6 is the middle pixel of 13, where a dot would be.
    EXPECT_EQ(Hex(At(img, 6, markTop(0) + 6)), Hex(SColorPaper())) << "the other case: no dot";
    EXPECT_EQ(Hex(At(img, 6, markTop(1) + 6)), Hex(SColorText())) << "the chosen case: a dot";
}

// A label lets the mouse through: a button under it takes the click.
TEST(StaticControls, LabelOverAButtonLetsTheClickThrough) {
    Window w;
    Button b;
    StaticText label;
    int pushes = 0;
    b.WhenAction = [&] { ++pushes; };
    w.win << b.SetRect(50, 10, 60, 20);
    // Added after the button and overlapping it from x 50 to 80, so the click at x 70 falls on
    // both.
    w.win << label.SetText("2.3").SetRect(0, 10, 80, 20);
    w.Open();
    w.Move(Point(70, 20));
    w.Click(Point(70, 20));
    EXPECT_EQ(pushes, 1);
}

TEST(StaticControls, PaintTheirLooks) {
    StaticRect r;
    r.Background(Probe(0));
    EXPECT_EQ(Hex(At(PaintCtrl(r, Size(10, 10)), 5, 5)), Hex(Probe(0)));

    ImageCtrl ic;
    ic.SetImage(CreateImage(Size(4, 4), Probe(1)));
    Image img = PaintCtrl(ic, Size(10, 10));
    // The 4 by 4 image is centred in 10 by 10 and covers pixels 3 to 6, so (5, 5) is inside it and
    // (1, 1) outside.
    EXPECT_EQ(Hex(At(img, 5, 5)), Hex(Probe(1)));
    EXPECT_EQ(Hex(At(img, 1, 1)), "ffffff");

    static SeparatorCtrl::Style ss;
    ss.l1 = Probe(2);
    ss.l2 = Probe(3);
    SeparatorCtrl sep;
    sep.SetStyle(ss);
    // The shape sets the direction: a wide separator draws its lines at y 2 and 3, a tall one
    // starts at x 2.
    img = PaintCtrl(sep, Size(20, 6));
    EXPECT_EQ(Hex(At(img, 10, 2)), Hex(Probe(2)));
    EXPECT_EQ(Hex(At(img, 10, 3)), Hex(Probe(3)));
    img = PaintCtrl(sep, Size(6, 20));
    EXPECT_EQ(Hex(At(img, 2, 10)), Hex(Probe(2)));

    StaticText t;
    t.SetText("MMMM").SetInk(Probe(4)).SetAlign(ALIGN_RIGHT);
    img = PaintCtrl(t, Size(200, 20));
    bool left = false, right = false;
    // Looks for pixels of exactly the ink colour and notes which half they are in, so blended
    // glyph edges do not count.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x)
            if (Hex(At(img, x, y)) == Hex(Probe(4))) (x < 100 ? left : right) = true;
    EXPECT_FALSE(left);
    EXPECT_TRUE(right);
}

TEST(Label, AccessKeyFocusesTheNextControl) {
    Window w;
    Label l;
    Option o;
    // The ampersand marks N as the access key and is dropped from the text. Alt+N then focuses the
    // option, the control added after the label.
    l.SetLabel("&Name");
    w.win << l.SetRect(0, 0, 50, 20) << o.SetRect(60, 0, 50, 20);
    w.Open();
    EXPECT_EQ(l.GetText(), "Name");
    EXPECT_TRUE(w.Key(K_ALT | K_N));
    EXPECT_TRUE(o.HasFocus());
}
