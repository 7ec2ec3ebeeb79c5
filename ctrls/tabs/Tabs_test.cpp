#include <gtest/gtest.h>
#include "ctrls/tabs/PagingCtrl.h"
#include "ctrls/tabs/TabsCtrl.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;
using ctrls::TabsCtrl;

namespace {

TabsCtrl::Style Plain() {
    TabsCtrl::Style s = TabsCtrl::StyleDefault();
    s.tabs_margin = s.tab_margin = s.tab_sel_margin = Rect(0, 0, 0, 0);
    return s;
}

std::string Rects(const std::vector<Rect>& rs) {
    std::string out;
    for (const Rect& r : rs)
        out += (out.empty() ? "" : " ") + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    return out;
}

}  // namespace

TEST(TabsGeometry, PitchFreeSpaceArrowsAndSlotsPerSide) {
    TabsCtrl::Style s = Plain();
    auto g = TabsCtrl::ComputeGeometry(s, Size(500, 100), 0, 0, std::vector<int>(5, 10));
    EXPECT_EQ(g.pitch, 100);
    EXPECT_EQ(g.free_space, 0);
    EXPECT_FALSE(g.arrows);
    EXPECT_EQ(Rects(g.tabs), "0,0,100,30 100,0,200,30 200,0,300,30 300,0,400,30 400,0,500,30");
    EXPECT_EQ(g.client, Rect(0, 30, 500, 100));

    s.dir = TabsCtrl::LEFT;
    s.tab_min_size = 20;
    g = TabsCtrl::ComputeGeometry(s, Size(200, 50), 0, 0, std::vector<int>(2, 10));
    EXPECT_EQ(Rects(g.tabs), "0,0,30,25 0,25,30,50");
    EXPECT_EQ(g.client, Rect(30, 0, 200, 50));

    s.dir = TabsCtrl::BOTTOM;
    s.opposite_heading = true;
    g = TabsCtrl::ComputeGeometry(s, Size(200, 50), 1, 0, std::vector<int>(2, 10));
    EXPECT_EQ(Rects(g.tabs), "100,20,200,50 0,20,100,50") << "from the far end";

    s = Plain();
    s.tab_min_size = 0;   // a strip shorter than the tab count still has a pitch of one pixel
    g = TabsCtrl::ComputeGeometry(s, Size(3, 30), 0, -5, std::vector<int>(5, 10));
    EXPECT_EQ(g.pitch, 1);
}

TEST(TabsGeometry, ScrollOffsetSnapsAndHidesCutTabs) {
    TabsCtrl::Style s = Plain();
    std::vector<int> eight(8, 10);
    auto g = TabsCtrl::ComputeGeometry(s, Size(500, 60), 0, 0, eight);
    EXPECT_EQ(g.free_space, -300);
    EXPECT_TRUE(g.arrows);
    EXPECT_FALSE(g.prev_enabled);
    EXPECT_TRUE(g.next_enabled);
    struct Case { int in, out; } cases[] = {{-40, 0}, {-60, -100}, {-130, -100}, {-390, -300}, {-900, -300}, {50, 0}};
    for (auto c : cases) EXPECT_EQ(TabsCtrl::ComputeGeometry(s, Size(500, 60), 0, c.in, eight).offset, c.out) << c.in;
    g = TabsCtrl::ComputeGeometry(s, Size(450, 60), 0, 0, eight);
    EXPECT_EQ(g.tabs[3], Rect(300, 0, 400, 30));
    EXPECT_EQ(g.tabs[4], Rect(450, 15, 450, 15)) << "a cut tab shrinks to its slot's centre";
    s.hide_outside_tab = false;
    g = TabsCtrl::ComputeGeometry(s, Size(450, 60), 0, -900, eight);
    EXPECT_EQ(g.offset, -350);
    EXPECT_EQ(g.tabs[0], Rect(-350, 0, -250, 30));
}

TEST(TabsGeometry, WidthsFollowTheLabels) {
    // Room to spare: each label gets the same extra.
    EXPECT_EQ(TabsCtrl::DistributeWidths({50, 100}, 400, 0, 1000, 0), (std::vector<int>{175, 225}));
    // Too narrow: the wide tabs share, the narrow keep their share of the strip.
    EXPECT_EQ(TabsCtrl::DistributeWidths({10, 100, 100}, 150, 0, 1000, 0), (std::vector<int>{7, 72, 71}));
    // Limits: capped, then raised.
    EXPECT_EQ(TabsCtrl::DistributeWidths({10, 500}, 1000, 0, 300, 100), (std::vector<int>{255, 300}));
    // No label at all divides nothing by zero.
    EXPECT_EQ(TabsCtrl::DistributeWidths({0, 0}, 0, 4, 300, 0), (std::vector<int>{0, 0}));
}

TEST(TabsCtrl, ArrowsScrollByWholeTabsAndTurnOffAtTheEnds) {
    static TabsCtrl::Style s = Plain();
    Window w(Size(500, 200));
    TabsCtrl tabs;
    tabs.SetStyle(&s);
    w.win << tabs.SetRect(0, 0, 500, 200);
    for (int i = 0; i < 8; ++i) tabs.AddTab().SetLabel("tab");
    w.Open();
    EXPECT_TRUE(tabs.GetPrevButton().IsShown());
    EXPECT_FALSE(tabs.GetPrevButton().IsEnabled());
    EXPECT_TRUE(tabs.GetNextButton().IsEnabled());
    for (int i = 0; i < 3; ++i) tabs.GetNextButton().WhenRepeat();
    EXPECT_EQ(tabs.GetOffset(), -300);
    EXPECT_FALSE(tabs.GetNextButton().IsEnabled());
    EXPECT_TRUE(tabs.GetPrevButton().IsEnabled());
    tabs.ScrollToTab(5);
    EXPECT_EQ(tabs.GetOffset(), -300) << "a visible tab scrolls nothing";
    tabs.ScrollToTab(1);
    EXPECT_EQ(tabs.GetOffset(), -100);
    tabs.ScrollToTab(7);
    EXPECT_EQ(tabs.GetOffset(), -300);
    EXPECT_EQ(tabs.GetTab(7).GetRect(), Rect(400, 0, 500, 30));
    EXPECT_TRUE(tabs.GetTab(2).GetRect().IsEmpty());
}

TEST(TabsCtrl, ActivationRemovalAndPages) {
    static TabsCtrl::Style s = Plain();
    for (int i = 0; i < 4; ++i) {
        s.normal.look[i] = Probe(0);
        s.selected.look[i] = Probe(1);
    }
    Window w(Size(600, 200));
    TabsCtrl tabs;
    tabs.SetStyle(&s);
    int selects = 0;
    tabs.WhenSelect = [&] { ++selects; };
    w.win << tabs.SetRect(0, 0, 600, 200);
    StaticRect pages[3];
    for (int i = 0; i < 3; ++i) tabs.AddTab().SetPane(pages[i]);
    w.Open();
    EXPECT_EQ(tabs.GetActiveIndex(), 0);
    EXPECT_EQ(selects, 1) << "the first tab became active";
    EXPECT_TRUE(pages[0].IsShown());
    EXPECT_FALSE(pages[1].IsShown());
    w.Click(Point(450, 10));
    EXPECT_EQ(tabs.GetActiveIndex(), 2);
    EXPECT_EQ(selects, 2);
    EXPECT_TRUE(pages[2].IsShown());
    EXPECT_FALSE(pages[0].IsShown());
    EXPECT_EQ(tabs.GetTab(2).GetNext(), &tabs.GetClient()) << "the active tab is drawn above the others";
    EXPECT_EQ(Hex(At(w.Render(), 450, 10)), Hex(Probe(1)));
    EXPECT_EQ(Hex(At(w.Render(), 50, 10)), Hex(Probe(0)));
    tabs.SetActive(2);
    EXPECT_EQ(selects, 2) << "activating the active tab again is silent";
    EXPECT_EQ(tabs.GetPrevious(), &tabs.GetTab(0));

    tabs.RemoveTab(2);
    EXPECT_EQ(tabs.GetActiveIndex(), 1) << "the new last tab takes over";
    EXPECT_EQ(pages[2].GetParent(), nullptr) << "its page left the strip";
    EXPECT_EQ(tabs.FindPane(&pages[1]), 1);
    tabs.RemoveTab(0);
    EXPECT_EQ(tabs.GetTab(0).index, 0);
    tabs.RemoveTab(0);
    EXPECT_EQ(tabs.GetActive(), nullptr);
    EXPECT_EQ(tabs.GetCount(), 0);
}

TEST(ClickRepeating, FiresOnPressThenEveryIntervalWhileHeld) {
    dword now = 1000;
    SetTimeCallbackClock([&] { return now; });
    {
        Window w;
        ctrls::ClickRepeatingCtrl<Button> b;
        int fired = 0;
        b.WhenRepeat = [&] { ++fired; };
        w.win << b.SetRect(10, 10, 40, 20);
        w.Open();
        host::SetHeadlessMousePos(Point(20, 20), K_MOUSELEFT);
        w.Down(Point(20, 20));
        EXPECT_EQ(fired, 1);
        for (int i = 0; i < 3; ++i) {
            now += 200;
            ProcessTimeCallbacks();
        }
        EXPECT_EQ(fired, 4);
        host::SetHeadlessMousePos(Point(20, 20), 0);
        w.Up(Point(20, 20));
        now += 1000;
        ProcessTimeCallbacks();
        EXPECT_EQ(fired, 4);
    }
    SetTimeCallbackClock(nullptr);
}

TEST(PagingCtrl, ButtonsStackAroundTheCurrentPage) {
    ctrls::PagingCtrl p;
    p.SetRect(0, 0, 100, 200);
    for (int i = 0; i < 4; ++i) p.AddTab();
    p.SetActive(1);
    EXPECT_EQ(p.GetTab(0).GetRect(), Rect(2, 2, 98, 28));
    EXPECT_EQ(p.GetTab(1).GetRect(), Rect(2, 32, 98, 58));
    EXPECT_EQ(p.GetTab(2).GetRect(), Rect(2, 142, 98, 168));
    EXPECT_EQ(p.GetTab(3).GetRect(), Rect(2, 172, 98, 198));
    EXPECT_EQ(p.GetClient().GetRect(), Rect(2, 62, 98, 138));
}

TEST(TabsCtrl, AnimatedTabsGlideToTheirPlaces) {
    dword now = 1000;
    SetTimeCallbackClock([&] { return now; });
    {
        static TabsCtrl::Style s = Plain();
        Window w(Size(500, 200));
        TabsCtrl tabs;
        tabs.SetStyle(&s);
        w.win << tabs.SetRect(0, 0, 500, 200);
        for (int i = 0; i < 2; ++i) tabs.AddTab();
        w.Open();
        tabs.animate = true;
        tabs.InsertTab(0);   // the others move one pitch on
        Rect start = tabs.GetTab(1).GetRect();
        EXPECT_EQ(start, Rect(0, 0, 250, 30)) << "starts where it was";
        now += 250;
        ProcessTimeCallbacks();
        Rect half = tabs.GetTab(1).GetRect();
        EXPECT_GT(half.left, 0);
        EXPECT_LT(half.left, 166);
        now += 500;
        ProcessTimeCallbacks();
        EXPECT_EQ(tabs.GetTab(1).GetRect(), Rect(166, 0, 332, 30));
        EXPECT_EQ(tabs.GetTab(1).GetPos(), LogPos(Ctrl::PosLeft(166, 166), Ctrl::PosTop(0, 30)));
    }
    SetTimeCallbackClock(nullptr);
}
