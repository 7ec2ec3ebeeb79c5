/*
 * Checks how tabs are painted, chosen and scrolled by sending mouse and key input to a test window
 * and reading pixels back. The probe style gives the states, the first tab and the body colours of
 * their own, so one pixel tells which entry of the record was used.
 */
#include "kit/ctrls/TabCtrl.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;

namespace {
TabCtrl::Style& ProbeStyle() {
    // The record is static because a TabCtrl keeps only a pointer to the style it is given.
    static TabCtrl::Style s = [] {
        TabCtrl::Style s = TabCtrl::StyleDefault();
        s.tabheight = 20;
        s.margin = 0;
        s.sel = Rect(0, 0, 0, 0);
        s.edge = Rect(2, 2, 2, 2);
        for (int i = 0; i < 4; ++i) {
            s.normal[i] = s.first[i] = s.last[i] = s.both[i] = Probe(i);
            s.text_color[i] = Probe(i);   // text invisible on its tab: probes stay clean
        }
        // Only the normal state of the first tab differs, which tells first[0] from normal[0].
        s.first[0] = Probe(4);
        s.body = Probe(5);
        return s;
    }();
    return s;
}
}  // namespace

TEST(TabCtrl, TabsPaintPerStateAndPagesFollowTheChoice) {
    Window w(Size(400, 200));
    TabCtrl tc;
    Ctrl p1, p2;
    tc.SetStyle(ProbeStyle());
    tc.Add(p1, "One");
    tc.Add(p2, "Two");
    tc.Add("Three");
    w.win << tc.SetRect(0, 0, 400, 200);
    w.Open();
    tc.Set(1);
    tc.EnableTab(2, false);
    Rect r0 = tc.GetTabRect(0), r1 = tc.GetTabRect(1), r2 = tc.GetTabRect(2);
    w.Move(Point(r0.left + 1, 3));
    Image img = w.Render();
    EXPECT_EQ(Hex(At(img, r0.left + 1, 3)), Hex(Probe(1))) << "hot first tab";
    EXPECT_EQ(Hex(At(img, r1.left + 1, 3)), Hex(Probe(2))) << "chosen";
    EXPECT_EQ(Hex(At(img, r2.left + 1, 3)), Hex(Probe(3))) << "disabled";
    EXPECT_EQ(Hex(At(img, 1, 100)), Hex(Probe(5))) << "body";
    // The tabs take 20 pixels at the top and the edge 2 on each side.
    EXPECT_EQ(p2.GetRect(), Rect(2, 22, 398, 198));
    EXPECT_TRUE(p2.IsShown());
    EXPECT_FALSE(p1.IsShown());
    w.Move(Point(390, 150));
    EXPECT_EQ(Hex(At(w.Render(), r0.left + 1, 3)), Hex(Probe(4))) << "normal first tab uses 'first'";
    int sets = 0;
    tc.WhenSet = [&] { ++sets; };
    w.Click(Point(r0.left + 3, 10));
    EXPECT_EQ(tc.Get(), 0);
    w.Click(Point(r2.left + 3, 10), 5000);
    EXPECT_EQ(tc.Get(), 0) << "a disabled tab is not chosen";
    EXPECT_TRUE(tc.Key(K_RIGHT, 1));
    EXPECT_EQ(tc.Get(), 1);
    // The click on the first tab and the Right key count; the click on the disabled tab does not.
    EXPECT_EQ(sets, 2);
}

TEST(TabCtrl, ScrollButtonsAppearWhenTabsOverflow) {
    // A copy is changed here so that the shared probe style keeps its own scroll button look.
    static TabCtrl::Style st = ProbeStyle();
    st.left.look[0] = Probe(6);
    Window w(Size(120, 100));
    TabCtrl tc;
    tc.SetStyle(st);
    for (int i = 0; i < 8; ++i) tc.Add("Tab number");
    w.win << tc.SetRect(0, 0, 120, 100);
    w.Open();
    ASSERT_TRUE(tc.IsScrollShown());
    // Each button is 20 wide, so the left one covers x 80 to 100, and 85 lies inside it.
    EXPECT_EQ(Hex(At(w.Render(), 120 - 40 + 5, 10)), Hex(Probe(6)));
    w.Click(Point(120 - 5, 10));
    EXPECT_EQ(tc.GetScroll(), 1);
    EXPECT_TRUE(tc.GetTabRect(0).IsEmpty());
    tc.Reset();
    EXPECT_EQ(tc.GetCount(), 0);
    EXPECT_EQ(tc.Get(), -1);
}
