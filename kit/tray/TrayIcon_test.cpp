#include "kit/tray/TrayIcon.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/host/Host.h"
#include "kit/image/ImageOps.h"
#include "tests/support/DisplayTest.h"

using namespace kit;

TEST(TrayIcon, BlinkSwapsTheImageAndStopRestoresIt) {
    host::SetBackend(host::Backend::HEADLESS);
    TrayIcon t;
    Image a = CreateImage(Size(16, 16), Color(255, 0, 0)), b = CreateImage(Size(16, 16), Color(0, 0, 255));
    t.Icon(a).Tip("tip");
    t.Show();
    EXPECT_FALSE(t.IsTrayAvailable()) << "no desktop: no tray";
    t.Blink(b, 100);
    EXPECT_TRUE(ExistsTimeCallback(&t));
    t.BlinkStep();
    EXPECT_EQ(t.GetShownImage().GetSerialId(), b.GetSerialId());
    t.BlinkStep();
    EXPECT_EQ(t.GetShownImage().GetSerialId(), a.GetSerialId());
    t.BlinkStep();
    t.StopBlink();
    EXPECT_FALSE(t.IsBlinking());
    EXPECT_FALSE(ExistsTimeCallback(&t));
    EXPECT_EQ(t.GetShownImage().GetSerialId(), a.GetSerialId());
    int clicks = 0, doubles = 0;
    t.WhenLeftDown = [&] { ++clicks; };
    t.WhenLeftDouble = [&] { ++doubles; };
    t.LeftDown();
    t.LeftDouble();
    EXPECT_EQ(clicks + doubles, 2);
}

TEST(TrayIcon, NotifySendsOnlyWhileShownWithTheCutTipAndClampedTimeout) {
    host::SetBackend(host::Backend::HEADLESS);
    TrayIcon t;
    String chinese;
    for (int i = 0; i < 80; ++i) chinese += "游";
    t.Icon(CreateImage(Size(16, 16), Color(255, 0, 0))).Tip(chinese);
    EXPECT_FALSE(t.Notify(TrayIcon::NOTIFY_MODIFY, 20));
    EXPECT_EQ(t.GetLastNotification().sent, 0) << "a hidden icon sends nothing";

    t.Show();
    const TrayIcon::Notification& n = t.GetLastNotification();
    EXPECT_EQ(n.sent, 1);
    EXPECT_EQ(n.message, TrayIcon::NOTIFY_ADD);
    EXPECT_EQ(n.timeout, 30);
    EXPECT_EQ(n.tip.size(), 60u);
    EXPECT_EQ(n.tip, ToUtf16(chinese).substr(0, 60));

    struct Case { int given, stored; } cases[] = {{5, 10}, {20, 20}, {99, 30}, {0, 0}, {-1, -1}};
    for (const Case& c : cases) {
        t.Notify(TrayIcon::NOTIFY_MODIFY, c.given);
        EXPECT_EQ(n.timeout, c.stored) << c.given;
    }
    t.Icon(CreateImage(Size(16, 16), Color(0, 0, 255)));
    EXPECT_EQ(n.message, TrayIcon::NOTIFY_MODIFY);
    EXPECT_EQ(n.timeout, 0);
    const int before = n.sent;
    t.Hide();
    EXPECT_EQ(n.message, TrayIcon::NOTIFY_DELETE);
    EXPECT_EQ(n.sent, before + 1);
    t.Tip("later");
    EXPECT_EQ(n.sent, before + 1);
}

TEST(TrayIcon, BareDisplayReportsNoTray) {
    SKIP_WITHOUT_DISPLAY();
    TrayIcon t;
    t.Icon(CreateImage(Size(16, 16), Color(0, 128, 0))).Tip(String(100, 'x'));
    t.Show();
    for (int i = 0; i < 50; ++i) host::Iterate(false);
    EXPECT_FALSE(t.IsTrayAvailable());
    EXPECT_TRUE(t.IsShown());
    EXPECT_TRUE(t.Notify(TrayIcon::NOTIFY_MODIFY, 0)) << "the desktop took the state";
}
