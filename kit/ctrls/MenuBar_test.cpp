#include "kit/ctrls/MenuBar.h"
#include "kit/ctrls/MenuPopUp.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;

namespace {
MenuBar::Style& ProbeStyle() {
    static MenuBar::Style s = [] {
        MenuBar::Style s = MenuBar::StyleDefault();
        s.popupframe = Value();
        s.popupbody = Probe(0);
        s.popupiconbar = Probe(1);
        s.item = Probe(2);
        s.itemtext = Probe(2);
        s.separator.l1 = s.separator.l2 = Probe(3);
        s.topbar = Probe(4);
        s.topitem[0] = Value();
        s.topitem[1] = Probe(5);
        s.topitem[2] = Probe(6);
        s.topitemtext[0] = s.topitemtext[1] = s.topitemtext[2] = Probe(7);
        s.leftgap = 20;
        return s;
    }();
    return s;
}

host::HeadlessWindow& HostOf(Ctrl& c) { return *host::FindHeadlessWindow(c.GetHWND()); }
void ClickIn(Ctrl& c, Point p) {
    HostOf(c).SendMouse({HOST_MOVE, HOST_NOBUTTON, p, 0, 0, 0});
    HostOf(c).SendMouse({HOST_DOWN, HOST_LEFT, p, 0, K_MOUSELEFT, 1000});
    HostOf(c).SendMouse({HOST_UP, HOST_LEFT, p, 0, 0, 1010});
}
}  // namespace

TEST(Menu, PopUpPaintsFromItsStyleAndReturnsTheChosenSubItem) {
    Window w;
    w.Open();
    enum { NONE, ALPHA, X, Y, OFF } chosen = NONE;
    Image painted;
    Rect sep, hot;
    auto menu = [&](Bar& bar) {
        bar.Add("Alpha", [&] { chosen = ALPHA; });
        bar.Separator();
        bar.Sub("More", [&](Bar& sub) {
            sub.Add("X", [&] { chosen = X; });
            sub.Add("Y", [&] { chosen = Y; }).Check();
        });
        bar.Add(false, "Off", [&] { chosen = OFF; });
    };
    PostCallback([&] {
        MenuPopUp* m = MenuBar::GetOpenMenu();
        ASSERT_NE(m, nullptr);
        m->SetHot(0);
        sep = m->GetItemRect(1);
        hot = m->GetItemRect(0);
        painted = HostOf(*m).Render();
        HostOf(*m).SendMouse({HOST_MOVE, HOST_NOBUTTON, m->GetItemRect(2).CenterPoint(), 0, 0, 0});
        MenuPopUp* sub = m->GetSubMenu();
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(MenuBar::GetOpenMenu(), sub);
        ClickIn(*sub, sub->GetItemRect(1).CenterPoint());
    });
    EXPECT_TRUE(MenuBar::Execute(&w.win, menu, Point(40, 40), &ProbeStyle()));
    EXPECT_EQ(chosen, Y);
    EXPECT_EQ(MenuBar::GetOpenMenu(), nullptr);
    ASSERT_FALSE(painted.IsEmpty());
    EXPECT_EQ(Hex(At(painted, 5, hot.top + 1)), Hex(Probe(2))) << "hot item over the icon bar";
    EXPECT_EQ(Hex(At(painted, 5, hot.bottom + sep.Height() + 1)), Hex(Probe(1))) << "icon bar";
    EXPECT_EQ(Hex(At(painted, 60, sep.top + (sep.Height() - 2) / 2)), Hex(Probe(3))) << "separator";
    EXPECT_EQ(Hex(At(painted, painted.GetSize().cx - 2, painted.GetSize().cy - 2)), Hex(Probe(0))) << "body";
}

TEST(Menu, KeysChooseAndEscapeDismisses) {
    Window w;
    w.Open();
    int b = 0;
    auto menu = [&](Bar& bar) {
        bar.Add("&Alpha", [] {});
        bar.Add(false, "Off", [] {});
        bar.Add("&Beta", [&] { ++b; });
    };
    PostCallback([&] {
        MenuPopUp* m = MenuBar::GetOpenMenu();
        ASSERT_NE(m, nullptr);
        m->Key(K_DOWN, 1);
        m->Key(K_DOWN, 1);              // the disabled item is skipped
        EXPECT_EQ(m->GetHot(), 2);
        m->Key(K_ENTER, 1);
    });
    EXPECT_TRUE(MenuBar::Execute(&w.win, menu, Point(0, 0)));
    EXPECT_EQ(b, 1);
    PostCallback([&] { MenuBar::GetOpenMenu()->Key('b', 1); });
    EXPECT_TRUE(MenuBar::Execute(&w.win, menu, Point(0, 0)));
    EXPECT_EQ(b, 2);
    PostCallback([&] { MenuBar::GetOpenMenu()->Key(K_ESCAPE, 1); });
    EXPECT_FALSE(MenuBar::Execute(&w.win, menu, Point(0, 0)));
    EXPECT_EQ(b, 2);
}

TEST(Menu, BarOpensItsItemAndPaintsTopStates) {
    Window w;
    MenuBar mb;
    mb.SetStyle(ProbeStyle());
    bool done = false;
    mb.Set([&](Bar& bar) {
        bar.Sub("&File", [&](Bar& sub) { sub.Add("Quit", [&] { done = true; }); });
        bar.Add("&Help", [] {});
    });
    w.win << mb.SetRect(0, 0, 300, 24);
    w.Open();
    Rect f = mb.GetTopItemRect(0);
    w.Move(f.CenterPoint());
    Image img = w.Render();
    EXPECT_EQ(Hex(At(img, f.left + 1, 2)), Hex(Probe(5)));
    EXPECT_EQ(Hex(At(img, 299, 2)), Hex(Probe(4)));
    Color open_look;
    PostCallback([&] {
        open_look = At(w.Render(), f.left + 1, 2);
        MenuPopUp* m = MenuBar::GetOpenMenu();
        ASSERT_NE(m, nullptr);
        m->Choose(0);
    });
    EXPECT_TRUE(w.Key(K_ALT | K_F));
    EXPECT_TRUE(done);
    EXPECT_EQ(Hex(open_look), Hex(Probe(6)));
}

// The bar's separators are the record's separator lines, inset by its margins along the line;
// handed the record it has after the record was refilled, the bar lays out and paints again.
TEST(Menu, BarSeparatorsFollowTheRecordHandedAgain) {
    Window w;
    MenuBar::Style s = ProbeStyle();
    s.lsepm = 3;
    s.rsepm = 5;
    MenuBar mb;
    mb.SetStyle(s);
    mb.Set([](Bar& bar) {
        bar.Add("A", [] {});
        bar.Separator();
        bar.Add("B", [] {});
    });
    w.win << mb.SetRect(0, 0, 300, 24);
    w.Open();
    Rect sep = mb.GetTopItemRect(1);
    int x = sep.left + (sep.Width() - 2) / 2;
    Image img = w.Render();
    struct { int y; int probe; } rows[] = {{2, 4}, {3, 3}, {18, 3}, {19, 4}};
    for (auto r : rows) EXPECT_EQ(Hex(At(img, x, r.y)), Hex(Probe(r.probe))) << r.y;

    s.separator.l1 = s.separator.l2 = Probe(0);
    s.textgap += 10;
    s.lsepm = 0;
    mb.SetStyle(s);
    Rect moved = mb.GetTopItemRect(1);
    EXPECT_GT(moved.left, sep.left);
    Image repainted = w.Host().Render(false);  // only what the bar invalidated
    EXPECT_EQ(Hex(At(repainted, moved.left + (moved.Width() - 2) / 2, 0)), Hex(Probe(0)));
}
