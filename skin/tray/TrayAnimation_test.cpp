/*
 * Checks the tray geometry, the hiding and showing of windows, and the caption flight, all without
 * a real desktop. Tests on the Tray fixture run against a FakeDesktop that records flights instead
 * of playing them. The CaptionFlight tests use the real, shared flight object on a headless host
 * and step it by moving a clock of their own and then calling ProcessTimeCallbacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "skin/tray/CaptionFlight.h"
#include "skin/tray/TrayAnimation.h"

namespace {

using kit::Rect;

// A desktop the test sets up, which counts what is asked of it.
struct FakeDesktop : skin::TrayDesktop {
    bool animation = true;
    bool icon = false;
    Rect iconRect, screen = Rect(0, 0, 1280, 1024), work = Rect(0, 0, 1280, 1024);
    // Counts only the queries for rectangles, not IsAnimationOn, so a zero shows that no tray
    // place was worked out. It is mutable because those queries are const.
    mutable int asked = 0;
    std::vector<std::pair<Rect, Rect>> flights;
    std::vector<Rect> keptClear;
    bool IsAnimationOn() const override { return animation; }
    bool GetIconRect(const kit::TrayIcon*, Rect& r) const override {
        ++asked;
        if (icon) r = iconRect;
        return icon;
    }
    // The comma operator counts the call first and then returns the rectangle.
    Rect GetScreenRect() const override { return ++asked, screen; }
    Rect GetWorkArea() const override { return ++asked, work; }
    void Fly(const Rect& from, const Rect& to, const Rect& keepClear) override {
        flights.emplace_back(from, to);
        keptClear.push_back(keepClear);
    }
};

struct Tray : ::testing::Test {
    void SetUp() override {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        skin::SetTrayDesktop(&desktop);
    }
    // The fixture owns the desktop, so the global pointer to it must be cleared before the fixture
    // is destroyed.
    void TearDown() override { skin::SetTrayDesktop(nullptr); }
    FakeDesktop desktop;
};

TEST(TrayRect, TheTrayEndOfAPanel) {
    const Rect given(1, 2, 3, 4);
    struct Case {
        Rect bar;
        int edge;
        Rect expect;
    } cases[] = {
        {Rect(0, 0, 60, 1024), skin::TRAY_LEFT, Rect(0, 924, 60, 1008)},
        {Rect(0, 0, 1280, 30), skin::TRAY_TOP, Rect(1180, 0, 1264, 30)},
        {Rect(1220, 0, 1280, 1024), skin::TRAY_RIGHT, Rect(1220, 924, 1280, 1008)},
        {Rect(0, 994, 1280, 1024), skin::TRAY_BOTTOM, Rect(1180, 994, 1264, 1024)},
        {Rect(0, 994, 1280, 1024), 4, given},
    };
    for (const Case& c : cases) EXPECT_EQ(skin::TrayRectFromBar(c.bar, c.edge, given), c.expect) << c.edge;
    // A panel on the left: 84 pixels high, ending 16 above the panel's bottom.
    Rect left = cases[0].expect;
    EXPECT_EQ(left.Height(), 84);
    EXPECT_EQ(left.bottom, 1024 - 16);

    const Rect screen(0, 0, 1280, 1024);
    struct Panel {
        Rect work;
        int edge;
        Rect bar;
    } panels[] = {
        {Rect(0, 0, 1280, 990), skin::TRAY_BOTTOM, Rect(0, 990, 1280, 1024)},
        {Rect(48, 0, 1280, 1024), skin::TRAY_LEFT, Rect(0, 0, 48, 1024)},
        {Rect(0, 24, 1280, 1000), skin::TRAY_TOP, Rect(0, 0, 1280, 24)},  // the wider band wins
        {screen, -1, Rect()},
    };
    for (const Panel& p : panels) {
        // Starts empty, so the last case also shows that bar is left untouched when the answer is
        // -1.
        Rect bar;
        EXPECT_EQ(skin::FindPanelBar(screen, p.work, bar), p.edge);
        EXPECT_EQ(bar, p.bar);
    }
}

// Each step removes one source. With a panel below 990 the strip is (0, 990, 1280, 1024), so the
// target runs from 1280 - 100 = 1180 to 1280 - 16 = 1264. With no panel it is the corner, from
// 1280 - 50 = 1230 and 1024 - 25 = 999.
TEST_F(Tray, TheTargetFallsBackFromIconToPanelToWorkArea) {
    Rect r;
    desktop.icon = true;
    desktop.iconRect = Rect(1200, 1000, 1248, 1024);
    skin::GetTrayRect(r);
    EXPECT_EQ(r, Rect(1200, 1000, 1232, 1024));  // cut to 32 wide
    desktop.icon = false;
    desktop.work = Rect(0, 0, 1280, 990);
    skin::GetTrayRect(r);
    EXPECT_EQ(r, Rect(1180, 990, 1264, 1024));
    desktop.work = desktop.screen;
    skin::GetTrayRect(r);
    EXPECT_EQ(r, Rect(1230, 999, 1280, 1024));
}

TEST_F(Tray, HidingFliesOnlyWhenTheDesktopAnimates) {
    kit::TopWindow w;
    // The last two numbers are width and height, so the window's right edge is 100 + 300 = 400, as
    // the flight's start below expects.
    w.SetRect(100, 100, 300, 200);
    EXPECT_EQ(skin::HideToTray(w), 0);  // not open: nothing at all
    EXPECT_EQ(desktop.asked, 0);

    w.Open();
    desktop.animation = false;
    EXPECT_EQ(skin::HideToTray(w), 1);
    EXPECT_FALSE(w.IsShown());
    EXPECT_EQ(desktop.asked, 0);  // no tray rectangle computed
    EXPECT_TRUE(desktop.flights.empty());
    EXPECT_EQ(skin::HideToTray(w), 0);  // already hidden

    skin::ShowFromTray(w);
    EXPECT_TRUE(w.IsShown());
    desktop.animation = true;
    EXPECT_EQ(skin::HideToTray(w), 1);
    ASSERT_EQ(desktop.flights.size(), 1u);
    EXPECT_EQ(desktop.flights[0].first, Rect(100, 100, 400, 100 + skin::CaptionFlight::kCaptionCy));
    EXPECT_EQ(desktop.flights[0].second, Rect(1230, 999, 1280, 1024));
    skin::ShowFromTray(w);
    ASSERT_EQ(desktop.flights.size(), 2u);
    // Both calls work out the tray rectangle from the same desktop, so the way back begins where
    // the way in ended.
    EXPECT_EQ(desktop.flights[1].first, desktop.flights[0].second);
    EXPECT_TRUE(w.IsShown());
}

// A tray need not repaint what a window covered in its icon's place: the flight keeps off it, or
// off its end in the tray when the icon's place is unknown.
TEST_F(Tray, TheFlightKeepsOffTheIconsPlace) {
    // Wider than 32 on purpose: the kept place must be the whole 48 pixels, not the cut target.
    desktop.iconRect = Rect(1200, 1000, 1248, 1024);
    kit::TopWindow w;
    w.SetRect(100, 100, 300, 200);
    w.Open();
    for (bool icon : {true, false}) {
        desktop.icon = icon;
        // Cleared for each round, so that just the two flights of this round, in and out, are
        // compared.
        desktop.keptClear.clear();
        EXPECT_EQ(skin::HideToTray(w), 1);
        skin::ShowFromTray(w);
        const Rect place = icon ? desktop.iconRect : Rect(1230, 999, 1280, 1024);
        EXPECT_EQ(desktop.keptClear, std::vector<Rect>({place, place})) << icon;
    }
    w.Close();
}

// A frame that touches the kept rectangle hides the flight's window while the flight itself stays
// open and goes on. Halfway the frame is about (250, 250, 382, 273), well off the 24 by 24 icon,
// so it shows.
TEST(CaptionFlight, AFrameOverTheKeptPlaceDoesNotShow) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    kit::dword now = 1000;
    kit::SetTimeCallbackClock([&] { return now; });
    skin::CaptionFlight& f = skin::CaptionFlight::Get();
    const Rect icon(0, 0, 24, 24), caption(500, 500, 740, 522);
    f.Start(icon, caption, icon);  // out of the tray
    EXPECT_TRUE(f.IsOpen());
    EXPECT_FALSE(f.IsShown()) << "the first frame lies on the icon";
    now += skin::CaptionFlight::kDurationMs / 2;
    kit::ProcessTimeCallbacks();
    EXPECT_TRUE(f.IsShown());
    f.Start(caption, icon, icon);  // back into it
    EXPECT_TRUE(f.IsShown());
    // Just short of the end: the frame already reaches into the icon, but the flight has not
    // finished, which separates hidden from closed.
    now += skin::CaptionFlight::kDurationMs * 99 / 100;
    kit::ProcessTimeCallbacks();
    EXPECT_TRUE(f.IsFlying());
    EXPECT_FALSE(f.IsShown()) << "a frame touching the icon";
    now += skin::CaptionFlight::kDurationMs;
    kit::ProcessTimeCallbacks();
    EXPECT_FALSE(f.IsOpen());
    // The clock reads the local variable now by reference, so it has to be removed before the test
    // returns.
    kit::SetTimeCallbackClock(nullptr);
}

TEST(CaptionFlight, MovesWithTheClockAndCloses) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    kit::dword now = 1000;
    kit::SetTimeCallbackClock([&] { return now; });
    skin::CaptionFlight& f = skin::CaptionFlight::Get();
    const Rect from(0, 0, 200, 22), to(1000, 800, 1040, 820);
    f.Start(from, to);
    EXPECT_TRUE(f.IsOpen());
    EXPECT_EQ(f.GetRect(), from);
    now += skin::CaptionFlight::kDurationMs / 2;
    kit::ProcessTimeCallbacks();
    EXPECT_EQ(f.GetRect(), skin::CaptionFlight::At(from, to, 0.5));
    // Each side is halfway between the two ends: the right one is (200 + 1040) / 2 = 620, the
    // bottom one (22 + 820) / 2 = 421.
    EXPECT_EQ(skin::CaptionFlight::At(from, to, 0.5), Rect(500, 400, 620, 421));
    // The clock now stands at one and a half durations, past the end, so a single callback must
    // close the flight.
    now += skin::CaptionFlight::kDurationMs;  // a late loop skips frames rather than slowing down
    kit::ProcessTimeCallbacks();
    EXPECT_FALSE(f.IsFlying());
    EXPECT_FALSE(f.IsOpen());
    kit::SetTimeCallbackClock(nullptr);
}

}  // namespace
