/*
 * Tests the button through rendered pixels and simulated input. ProbeStyle gives each visual state
 * its own colour, so one pixel tells which style entry was painted. The records handed to SetStyle
 * are static because a button keeps their address.
 */
#include "kit/ctrls/Button.h"
#include "kit/ctrls/Align.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageBuffer.h"

using namespace kit;
using namespace kit::test;

namespace {
Button::Style ProbeStyle() {
    // The copy takes over the header too, so its standard still points at the normal record; being
    // unregistered itself, it is left alone by ChReInitStyles.
    Button::Style s = Button::StyleNormal();
    for (int i = 0; i < 4; ++i) {
        // Probes 0 to 3 mark backgrounds and 4 to 7 text colours, so the two can't be confused.
        s.look[i] = Probe(i);
        s.textcolor[i] = Probe(i + 4);
    }
    s.focusmargin = 2;
    return s;
}
}  // namespace

TEST(Button, PaintsEachVisualStateFromItsStyle) {
    static Button::Style st = ProbeStyle();
    Window w;
    Button b;
    b.SetStyle(st);
    w.win << b.SetRect(10, 10, 60, 24);
    w.Open();
    struct Case { const char* name; std::function<void()> set; int look; };
    const Case cases[] = {
        {"normal", [&] {}, 0},
        {"hot", [&] { w.Move(Point(20, 20)); }, 1},
        {"pressed", [&] { w.Down(Point(20, 20)); }, 2},
        {"disabled", [&] { w.Up(Point(200, 150)); w.Move(Point(200, 150)); b.Disable(); }, 3},
    };
    // The cases build on each other and must run in this order: the press stays held until the
    // disabled case releases it outside the button.
    for (const auto& c : cases) {
        c.set();
        Image img = w.Render();
        EXPECT_EQ(Hex(At(img, 14, 30)), Hex(Probe(c.look))) << c.name;
    }
    b.Enable();
    b.SetFocus();
    Image img = w.Render();
    // The button starts at 10 and the margin is 2, so 11 is still background and the focus
    // rectangle begins at 12.
    EXPECT_EQ(Hex(At(img, 11, 11)), Hex(Probe(0))) << "outside the focus margin";
    bool ink = false;   // dotted focus rectangle two pixels in, in the normal text colour
    for (int x = 12; x < 68; ++x) ink |= Hex(At(img, x, 12)) == Hex(Probe(4));
    EXPECT_TRUE(ink);
}

TEST(Button, SetStyleKeepsTheRecordsAddressSoRefillsShow) {
    static Button::Style st = ProbeStyle();
    Button b;
    b.SetStyle(st);
    EXPECT_EQ(&b.GetStyle(), &st);
    // No second SetStyle follows: the new colour has to arrive through the stored pointer.
    st.Write().look[0] = Color(1, 2, 3);
    EXPECT_EQ(Hex(At(PaintCtrl(b, Size(30, 20)), 2, 2)), "010203");
}

TEST(Button, DefaultRecordsAreReinitialisedInPlace) {
    const Button::Style& n = Button::StyleNormal();
    EXPECT_EQ(n.standard, &n);
    n.Write().focusmargin = 77;
    // Refills the same object, so the 77 is gone while the address stays.
    ChReInitStyles();
    EXPECT_EQ(&Button::StyleNormal(), &n);
    EXPECT_EQ(n.focusmargin, 3);
    EXPECT_EQ(n.status, 0);
}

TEST(Button, ClickAccessKeyAndRoles) {
    Window w;
    Button ok, cancel, plain;
    int oks = 0, cancels = 0, plains = 0;
    ok.Ok().WhenPush = [&] { ++oks; };
    cancel.Cancel().WhenPush = [&] { ++cancels; };
    plain.SetLabel("&Go").WhenAction = [&] { ++plains; };
    w.win << ok.SetRect(0, 0, 50, 20) << cancel.SetRect(60, 0, 50, 20) << plain.SetRect(120, 0, 50, 20);
    w.Open();
    w.Click(Point(130, 10));
    w.Down(Point(130, 10), 3000);
    w.Up(Point(250, 100), 3010);     // released outside: no push
    // Only the click counts so far; the access key below brings it to 2.
    EXPECT_EQ(plains, 1);
    EXPECT_TRUE(w.Key(K_ENTER));
    EXPECT_TRUE(w.Key(K_ESCAPE));
    EXPECT_TRUE(w.Key(K_ALT | K_G));
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(plains, 2);
    plain.Disable();
    EXPECT_FALSE(w.Key(K_ALT | K_G));
}

TEST(Button, RoleImageAndLabelAlignment) {
    static Button::Style st = ProbeStyle();
    st.align = ALIGN_LEFT;
    ImageBuffer ib(6, 6);
    ib.Fill(ToRGBA(Color(1, 1, 250)));
    st.ok = Image(ib);
    Button b;
    b.SetStyle(st).Ok();
    Image img = PaintCtrl(b, Size(40, 20));
    // The 6 pixel image is centred in a height of 20, covering rows 7 to 12, so row 10 hits it.
    EXPECT_EQ(Hex(At(img, 2, 10)), "0101fa");    // left-aligned role image
    EXPECT_EQ(Hex(At(img, 30, 10)), Hex(Probe(0)));
}
