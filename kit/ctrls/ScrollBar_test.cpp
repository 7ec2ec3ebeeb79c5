#include "kit/ctrls/ScrollBar.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;

namespace {
ScrollBar::Style& ProbeStyle() {
    static ScrollBar::Style s = [] {
        ScrollBar::Style s = ScrollBar::StyleDefault();
        s.barsize = s.arrowsize = 10;
        s.thumbmin = 8;
        for (int i = 0; i < 4; ++i) {
            s.vupper[i] = Probe(0);
            s.vlower[i] = Probe(1);
            s.vthumb[i] = Probe(2 + (i == 1) + 2 * (i == 2));
            s.up.look[i] = Probe(6);
            s.down.look[i] = Probe(7);
        }
        s.vthumb[3] = Color(9, 9, 9);
        return s;
    }();
    return s;
}
}  // namespace

TEST(ScrollBar, PartsPaintFromTheStyleInEachState) {
    Window w;
    ScrollBar sb;
    sb.SetStyle(ProbeStyle());
    w.win << sb.SetRect(0, 0, 10, 120);
    w.Open();
    sb.Set(50, 100, 200);                     // track 10..110, thumb 50 long at 35
    EXPECT_EQ(sb.GetPartRect(ScrollBar::THUMB), Rect(0, 35, 10, 85));
    struct Probe_ { int y; int probe; } normal[] = {{5, 6}, {20, 0}, {60, 2}, {100, 1}, {115, 7}};
    Image img = w.Render();
    for (auto p : normal) EXPECT_EQ(Hex(At(img, 5, p.y)), Hex(Probe(p.probe))) << p.y;
    w.Move(Point(5, 60));
    EXPECT_EQ(Hex(At(w.Render(), 5, 60)), Hex(Probe(3))) << "hot thumb";
    w.Down(Point(5, 60));
    EXPECT_EQ(Hex(At(w.Render(), 5, 60)), Hex(Probe(4))) << "pressed thumb";
    w.Up(Point(5, 60));
    sb.Disable();
    EXPECT_EQ(Hex(At(w.Render(), 5, 60)), "090909") << "disabled thumb";
}

TEST(ScrollBar, ArrowsTrackPagesDragAndWheel) {
    Window w;
    ScrollBar sb;
    sb.SetStyle(ProbeStyle());
    w.win << sb.SetRect(0, 0, 10, 120);
    w.Open();
    sb.Set(0, 100, 200);
    sb.SetLine(7);
    int scrolls = 0;
    sb.WhenScroll = [&] { ++scrolls; };
    std::uint32_t t = 1000;
    w.Click(Point(5, 115), t += 1000);
    EXPECT_EQ(sb.Get(), 7);
    w.Click(Point(5, 100), t += 1000);      // lower track: a page down less a line
    EXPECT_EQ(sb.Get(), 7 + 93);
    w.Click(Point(5, 3), t += 1000);
    EXPECT_EQ(sb.Get(), 93);
    sb.Set(0);
    w.Down(Point(5, 20), t += 1000);         // thumb 10..60; drag it 25 px = half the room
    w.Drag(Point(5, 45));
    EXPECT_EQ(sb.Get(), 50);
    w.Drag(Point(5, 500));
    EXPECT_EQ(sb.Get(), 100) << "clamped";
    w.Up(Point(5, 500), t += 10);
    w.Wheel(Point(5, 50), 120);
    EXPECT_EQ(sb.Get(), 100 - 21);
    EXPECT_GT(scrolls, 4);
    EXPECT_TRUE(sb.VertKey(K_END));
    EXPECT_EQ(sb.Get(), 100);
}

TEST(ScrollBar, AutoHidingFrameGivesItsBandBack) {
    Window w;
    Ctrl view;
    ScrollBar sb;
    sb.SetStyle(ProbeStyle());
    view.AddFrame(sb.AutoHide());
    w.win << view.SetRect(0, 0, 100, 50);
    w.Open();
    EXPECT_EQ(view.GetSize(), Size(100, 50));
    sb.Set(0, 50, 80);
    EXPECT_EQ(view.GetSize(), Size(90, 50));
    sb.SetTotal(40);
    EXPECT_EQ(view.GetSize(), Size(100, 50));
}

TEST(ScrollBar, LiesAlongItsLongerSideUnlessTold) {
    ScrollBar sb;
    sb.SetStyle(ProbeStyle());
    sb.SetRect(0, 0, 120, 10);
    sb.Set(50, 100, 200);
    EXPECT_TRUE(sb.IsHorz());
    EXPECT_EQ(sb.GetPartRect(ScrollBar::THUMB), Rect(35, 0, 85, 10));
    sb.Vert();
    sb.SetRect(0, 0, 120, 11);
    EXPECT_FALSE(sb.IsHorz());
}

TEST(ScrollBar, SecondArrowsSitBesideTheLastOne) {
    static ScrollBar::Style st = ProbeStyle();
    st.isup2 = true;
    for (int i = 0; i < 4; ++i) st.up2.look[i] = Probe(5);
    Window w;
    ScrollBar sb;
    sb.SetStyle(st);
    w.win << sb.SetRect(0, 0, 10, 120);
    w.Open();
    sb.Set(50, 100, 200);
    EXPECT_EQ(sb.GetPartRect(ScrollBar::PREV2), Rect(0, 100, 10, 110));
    EXPECT_EQ(Hex(At(w.Render(), 5, 105)), Hex(Probe(5)));
    w.Click(Point(5, 105));
    EXPECT_EQ(sb.Get(), 49);
}
