#include <gtest/gtest.h>
#include "ctrls/text/ClickTrackingCtrl.h"
#include "ctrls/text/LinkText.h"
#include "ctrls/text/MouseMonitor.h"
#include "ctrls/text/SmartLabel.h"
#include "ctrls/text/StaticText.h"
#include "ctrls/text/TimeAccumulator.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;

namespace {

std::string Join(const std::vector<WString>& lines) {
    std::string s;
    for (auto& l : lines) s += (s.empty() ? "" : "|") + l.ToString();
    return s;
}

// Any ink that is not the paper: where a text is drawn.
bool HasInk(const Image& img, Color ink) {
    Size sz = img.GetSize();
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x)
            if (At(img, x, y) == ink) return true;
    return false;
}

}  // namespace

TEST(SmartLabel, LinesAreCutToTheAreaWithDots) {
    auto ten = [](char16_t) { return 10; };
    struct Case { const char* text; bool multi; int w, h; const char* lines; } cases[] = {
        {"abcde", false, 50, 20, "abcde"},             // fits exactly
        {"abcdefgh", false, 50, 20, "abc..."},          // 5 fit: 3 kept, then the dots
        {"ab", false, 15, 20, "..."},                   // 1 fits: a negative count keeps nothing
        {"abcdefghij", true, 40, 30, "abcd|ef..."},     // 2 lines of 15 px; the last cut
        {"abcdef", true, 40, 30, "abcd|ef"},            // the rest fits the last line
        {"abcdef", true, 40, 10, ""},                   // no whole line fits: nothing
    };
    for (const Case& c : cases) {
        auto lines = ctrls::SmartLabel::BuildLines(ToUtf16(c.text), c.multi, c.w, c.h, 15, ten);
        EXPECT_EQ(Join(lines), c.lines) << c.text << " " << c.w << "x" << c.h;
    }
}

TEST(ClickTracking, OnlyAReleaseInsideAfterAPressInsideClicks) {
    Window w;
    ctrls::ClickTrackingCtrl<Ctrl> c;
    int clicks = 0;
    c.WhenClick = [&] { ++clicks; };
    w.win << c.SetRect(10, 10, 50, 30);
    w.Open();
    w.Down(Point(20, 20));
    w.Drag(Point(100, 100));
    w.Up(Point(100, 100));
    EXPECT_EQ(clicks, 0) << "released outside";
    w.Down(Point(20, 20), 3000);
    w.Up(Point(59, 39), 3010);
    EXPECT_EQ(clicks, 1);
    w.Down(Point(20, 20), 5000);
    w.Up(Point(60, 20), 5010);
    EXPECT_EQ(clicks, 1) << "the right edge lies outside";
}

TEST(ClickTracking, StaticTextTakesTheMouse) {
    Window w;
    ctrls::ClickTrackingCtrl<ctrls::StaticText> t;
    t.SetText("x");
    int clicks = 0;
    t.WhenClick = [&] { ++clicks; };
    w.win << t.SetRect(0, 0, 40, 20);
    w.Open();
    w.Click(Point(5, 5));
    EXPECT_EQ(clicks, 1);
}

TEST(StaticText, InkComesFromTheStyleByState) {
    static ctrls::TextStyle st = ctrls::TextStyle::StyleDefault();
    st.normal = Probe(0);
    st.disabled = Probe(1);
    ctrls::StaticText t;
    t.SetFont(StdFont().Bold()).SetText("WWWW");
    t.SetStyle(&st);
    EXPECT_TRUE(HasInk(PaintCtrl(t, Size(80, 24)), Probe(0)));
    t.Disable();
    Image img = PaintCtrl(t, Size(80, 24));
    EXPECT_TRUE(HasInk(img, Probe(1)));
    EXPECT_FALSE(HasInk(img, Probe(0)));
}

TEST(LinkText, UnderlinesOnHoverUnlessToldAndClicksOnKeys) {
    for (bool no_underline : {false, true}) {
        Window w;
        ctrls::LinkText link;
        link.no_hover_underline = no_underline;
        link.SetText("link");
        int clicks = 0;
        link.WhenClick = [&] { ++clicks; };
        w.win << link.SetRect(10, 10, 60, 20);
        w.Open();
        w.Move(Point(20, 15));
        EXPECT_EQ(link.GetFont().IsUnderline(), !no_underline);
        EXPECT_EQ(link.CursorImage(Point(1, 1), 0).GetCursorKind(), Image::Hand_);
        w.Move(Point(200, 150));
        EXPECT_FALSE(link.GetFont().IsUnderline());
        link.SetFocus();
        w.Key(K_ENTER);
        w.Key(K_SPACE);
        EXPECT_FALSE(w.Key('x'));
        EXPECT_EQ(clicks, 2);
        EXPECT_TRUE(HasInk(w.Render(), ctrls::LinkText::LinkColor()));
    }
}

TEST(MouseMonitor, ReportsEnterAndLeaveOnlyWhileTheWindowIsOpen) {
    struct Row : ctrls::MouseMonitor<ParentCtrl> {
        void OnMouseEnter() override { log += "enter;"; }
        void OnMouseLeave() override { log += "leave;"; }
        bool IsMouseInside() const override { return fake >= 0 ? fake : HasMouseDeep(); }
        std::string log;
        int fake = -1;
    };
    {
        Row closed;
        closed.fake = 1;
        closed.CheckMouse();
        EXPECT_TRUE(closed.IsInside());
        EXPECT_EQ(closed.log, "") << "a window that is not open hears nothing";
    }
    Window w;
    Row row;
    ctrls::StaticText child;
    row << child.SetRect(5, 5, 20, 10);
    w.win << row.SetRect(10, 10, 100, 40);
    w.Open();
    w.Move(Point(20, 20));   // onto the child first
    EXPECT_EQ(row.log, "enter;");
    w.Move(Point(50, 40));
    EXPECT_EQ(row.log, "enter;");
    w.Move(Point(250, 150));
    EXPECT_EQ(row.log, "enter;leave;");
}

TEST(TimeAccumulator, ARunOfActivityCountsUntilOneDelayAfterItsLastEvent) {
    dword now = 5000;
    SetTimeCallbackClock([&] { return now; });
    {
        ctrls::TimeAccumulator acc;
        for (int i = 0; i < 4; ++i) {
            acc.Touch();
            now += 1000;
            ProcessTimeCallbacks();
        }
        EXPECT_TRUE(acc.IsRunning());
        now += 8999;   // 9,999 ms after the last event
        ProcessTimeCallbacks();
        EXPECT_TRUE(acc.IsRunning());
        now += 1;
        ProcessTimeCallbacks();
        EXPECT_FALSE(acc.IsRunning());
        EXPECT_EQ(acc.GetAccumulated(), 13000);

        now = 0xFFFFF000u;   // a period across the wrap of the tick adds nothing
        acc.Touch();
        now += 0x2000;
        ProcessTimeCallbacks();
        acc.EndPeriod();
        EXPECT_EQ(acc.GetAccumulated(), 13000);
    }
    EXPECT_EQ(GetTimeCallbackCount(), 0) << "the accumulator took its callback with it";
    SetTimeCallbackClock(nullptr);
}
