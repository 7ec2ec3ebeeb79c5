// The style records carry the fields skins fill, under the skins' names, and every default
// record is re-initialised in place.
#include "kit/ctrls/Button.h"
#include "kit/ctrls/EditField.h"
#include "kit/ctrls/MenuBar.h"
#include "kit/ctrls/MultiButton.h"
#include "kit/ctrls/Option.h"
#include "kit/ctrls/ScrollBar.h"
#include "kit/ctrls/SeparatorCtrl.h"
#include "kit/ctrls/SplitterFrame.h"
#include "kit/ctrls/Switch.h"
#include "kit/ctrls/TabCtrl.h"
#include "kit/ctrls/ToolBar.h"
#include "kit/ctrls/ToolTip.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/test/Paint.h"
#include <gtest/gtest.h>

using namespace kit;

namespace {
// Touches every field by name; a renamed or missing field fails to compile.
[[maybe_unused]] void Surface() {
    // Nothing runs this function; it earns its place at compile time alone. Casting each field to
    // void discards the value, so no unused-value warning hides a real error.
    Button::Style b;
    (void)b.look[3], (void)b.monocolor[3], (void)b.textcolor[3], (void)b.pressoffset, (void)b.focusmargin;
    (void)b.overpaint, (void)b.font, (void)b.ok, (void)b.cancel, (void)b.exit, (void)b.transparent, (void)b.align;
    (void)b.valign;
    // Tool button records have six entries per array, 0 to 5, because a checked button adds two
    // states to the usual four; so the last subscript here is 5 where the other records use 3.
    ToolButton::Style t;
    (void)t.look[5], (void)t.font, (void)t.textcolor[5], (void)t.light[5], (void)t.contrast[5], (void)t.offset[5];
    Switch::Style s;
    (void)s.unpressed[3], (void)s.pressed[3], (void)s.bg, (void)s.linecy;
    SeparatorCtrl::Style sep;
    (void)sep.l1, (void)sep.l2;
    SplitterFrame::Style sp;
    (void)sp.look[3];
    EditField::Style e;
    (void)e.paper, (void)e.disabled, (void)e.focus, (void)e.invalid, (void)e.text, (void)e.textdisabled;
    (void)e.selected, (void)e.selectedtext, (void)e.edge[3], (void)e.activeedge;
    ScrollBar::Style sb;
    (void)sb.barsize, (void)sb.arrowsize, (void)sb.thumbmin, (void)sb.overthumb, (void)sb.through;
    (void)sb.vupper[3], (void)sb.vthumb[3], (void)sb.vlower[3], (void)sb.hupper[3], (void)sb.hthumb[3], (void)sb.hlower[3];
    (void)sb.up, (void)sb.down, (void)sb.left, (void)sb.right, (void)sb.up2, (void)sb.down2, (void)sb.left2, (void)sb.right2;
    (void)sb.isup2, (void)sb.isdown2, (void)sb.isleft2, (void)sb.isright2;
    MultiButton::Style m;
    (void)m.edge[3], (void)m.activeedge, (void)m.look[3], (void)m.left[3], (void)m.lmiddle[3], (void)m.right[3];
    (void)m.rmiddle[3], (void)m.simple[3], (void)m.border, (void)m.trivial[3], (void)m.trivialborder;
    (void)m.monocolor[3], (void)m.text, (void)m.paper, (void)m.pressoffset, (void)m.sep1, (void)m.sep2, (void)m.sepm;
    (void)m.stdwidth, (void)m.trivialsep, (void)m.usetrivial, (void)m.margin, (void)m.overpaint, (void)m.loff, (void)m.roff;
    ToolBar::Style tb;
    (void)tb.buttonstyle, (void)tb.buttonminsize, (void)tb.maxiconsize, (void)tb.buttonkind, (void)tb.look;
    (void)tb.arealook, (void)tb.breaksep, (void)tb.separator;
    MenuBar::Style mb;
    (void)mb.item, (void)mb.topitem[2], (void)mb.topbar, (void)mb.itemtext, (void)mb.topitemtext[2], (void)mb.breaksep;
    (void)mb.look, (void)mb.arealook, (void)mb.popupframe, (void)mb.popupbody, (void)mb.popupiconbar, (void)mb.separator;
    (void)mb.maxiconsize, (void)mb.leftgap, (void)mb.textgap, (void)mb.lsepm, (void)mb.rsepm, (void)mb.pullshift;
    TabCtrl::Style tc;
    (void)tc.tabheight, (void)tc.margin, (void)tc.extendleft, (void)tc.sel, (void)tc.edge, (void)tc.normal[3];
    (void)tc.first[3], (void)tc.last[3], (void)tc.both[3], (void)tc.body, (void)tc.text_color[3], (void)tc.font;
    (void)tc.left, (void)tc.right, (void)tc.left_image, (void)tc.right_image;
    ToolTip::Style tt;
    (void)tt.bg, (void)tt.text_color, (void)tt.font, (void)tt.margin;
}

template <class T>
void ExpectReinitialisedInPlace(const T& def, const char* name) {
    // The record points at itself through standard, and a copy at another address cannot pass this
    // check. The name is added to the message because the one template body serves all records.
    EXPECT_EQ(def.standard, &def) << name;
    EXPECT_EQ(def.registered, 1) << name;
    // The copy keeps the registration count from before the wipe for the last comparison.
    T before = def;
    // Write() gives access to a record that the accessor returns as const. The non-zero status
    // stands for a record that has been altered.
    def.Write().status = 1;
    // The whole content is replaced by a fresh T while the address stays the same. That matters
    // because controls hold a pointer to the record, so a refill has to happen in this very
    // object.
    const_cast<T&>(def) = T();
    // The call takes no argument, so it has to reach def by itself, even though its fields were
    // just overwritten.
    ChReInitStyles();
    EXPECT_EQ(def.status, 0) << name;
    EXPECT_EQ(def.standard, &def) << name;
    // An unchanged count means that the refill did not register the record a second time.
    EXPECT_EQ(def.registered, before.registered) << name;
}
}  // namespace

TEST(StyleRecords, EveryDefaultIsRegisteredAndReinitialisedInPlace) {
    ExpectReinitialisedInPlace(Button::StyleNormal(), "Button::StyleNormal");
    ExpectReinitialisedInPlace(Button::StyleEdge(), "Button::StyleEdge");
    ExpectReinitialisedInPlace(Button::StyleLeftEdge(), "Button::StyleLeftEdge");
    ExpectReinitialisedInPlace(Button::StyleScroll(), "Button::StyleScroll");
    ExpectReinitialisedInPlace(ToolButton::StyleDefault(), "ToolButton");
    ExpectReinitialisedInPlace(Switch::StyleDefault(), "Switch");
    ExpectReinitialisedInPlace(SeparatorCtrl::StyleDefault(), "SeparatorCtrl");
    ExpectReinitialisedInPlace(SplitterFrame::StyleDefault(), "SplitterFrame");
    ExpectReinitialisedInPlace(EditField::StyleDefault(), "EditField");
    ExpectReinitialisedInPlace(ScrollBar::StyleDefault(), "ScrollBar");
    ExpectReinitialisedInPlace(MultiButton::StyleDefault(), "MultiButton");
    ExpectReinitialisedInPlace(MultiButton::StyleFrame(), "MultiButton::StyleFrame");
    ExpectReinitialisedInPlace(ToolBar::StyleDefault(), "ToolBar");
    ExpectReinitialisedInPlace(MenuBar::StyleDefault(), "MenuBar");
    ExpectReinitialisedInPlace(TabCtrl::StyleDefault(), "TabCtrl");
    ExpectReinitialisedInPlace(ToolTip::StyleDefault(), "ToolTip");
    // Option is covered by this check only; Surface touches none of its fields.
    ExpectReinitialisedInPlace(Option::StyleDefault(), "Option");
    // By now each record has been wiped and refilled. The two MultiButton records still differ in
    // this flag, so each one was filled with its own defaults and not with the other's.
    EXPECT_FALSE(MultiButton::StyleDefault().usetrivial);
    EXPECT_TRUE(MultiButton::StyleFrame().usetrivial);
}

TEST(StyleRecords, SkinFunctionRunsAfterTheRecordsWereReset) {
    // The variable is static so that the lambda can reach it without a capture. It starts at -1, a
    // value that shows the skin function has not run yet.
    static int focusmargin_seen = -1;
    // 99 marks the record as dirty. The expected course is 99, then the reset to 3, which the skin
    // function reads, then its own 7.
    Button::StyleNormal().Write().focusmargin = 99;
    ChSetSkin([] {
        focusmargin_seen = Button::StyleNormal().focusmargin;
        Button::StyleNormal().Write().focusmargin = 7;
    });
    EXPECT_EQ(focusmargin_seen, 3);
    EXPECT_EQ(Button::StyleNormal().focusmargin, 7);
    // The record holds 7 when this starts. If the skin function ran without a reset before it, it
    // would read 7 and not 3.
    Ctrl::ReSkin();
    EXPECT_EQ(focusmargin_seen, 3);
    // Without a skin function only the reset is left, so the margin ends at 3. It also keeps this
    // skin from reaching the tests that run later.
    ChSetSkin(nullptr);
    EXPECT_EQ(Button::StyleNormal().focusmargin, 3);
}

// A re-skin refills the records in place, which no control notices: every open window lays out
// again down to the frames of its children, derived settings included, and paints again.
TEST(StyleRecords, ReSkinLaysOutAndPaintsOpenWindowsDeep) {
    test::Window w(Size(300, 200));
    ParentCtrl panel;
    ScrollBar sb;  // a frame of a child: it takes the record's bar size
    panel.AddFrame(sb.Vert());
    ToolBar tb;
    tb.Set([](Bar& bar) { bar.Add("t", [] {}); });
    Button b;
    w.win << panel.SetRect(0, 0, 100, 100) << tb.SetRect(100, 0, 150, 60) << b.SetRect(0, 150, 80, 30);
    w.Open();
    // The first paint is done here so that the later partial render has nothing left over from
    // opening the window.
    w.Render();
    // The size is copied into an int because the record changes in place; a reference to the field
    // would read 30 after the skin is set.
    const int barsize = ScrollBar::StyleDefault().barsize;
    ASSERT_EQ(panel.GetView().Width(), 100 - barsize);
    ChSetSkin([] {
        ScrollBar::StyleDefault().Write().barsize = 30;
        ToolBar::StyleDefault().Write().buttonminsize = Size(50, 44);
        Button::StyleNormal().Write().look[0] = test::Probe(0);
    });
    // The panel is 100 wide and the vertical bar now takes 30 of it, which leaves 70.
    EXPECT_EQ(panel.GetView().Width(), 70);
    // The button shows no label by default, so its content is smaller than the new minimum and the
    // minimum decides: 50 by 44.
    EXPECT_EQ(tb.GetButton(0)->GetRect().GetSize(), Size(50, 44));
    Image repainted = w.Host().Render(false);  // only what the re-skin invalidated
    // The button covers x 0 to 80 and y 150 to 180, so this point is its centre. The probe colour
    // appears there only if the re-skin itself caused the button to be painted.
    EXPECT_EQ(test::Hex(test::At(repainted, 40, 165)), test::Hex(test::Probe(0)));
    ChSetSkin(nullptr);
    EXPECT_EQ(panel.GetView().Width(), 100 - barsize);
}
