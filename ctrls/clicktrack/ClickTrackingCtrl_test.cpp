#include "ctrls/clicktrack/ClickTrackingCtrl.h"
#include <gtest/gtest.h>
#include <memory>
#include "kit/ctrls/test/Paint.h"

using namespace ctrls;

TEST(ClickTrackingCtrl, AReleaseInsideAfterAPressIsOneClick) {
    kit::test::Window w;
    ClickTrackingCtrl<kit::Ctrl> c;
    int clicks = 0;
    c.WhenClick = [&] { ++clicks; };
    w.win << c.SetRect(10, 10, 40, 20);
    w.Open();
    struct Case { kit::Point down, up; int clicks; };
    const Case cases[] = {
        {{20, 20}, {30, 25}, 1},
        {{20, 20}, {100, 100}, 0},   // released outside
        {{100, 100}, {20, 20}, 0},   // pressed elsewhere
    };
    for (const Case& k : cases) {
        clicks = 0;
        w.Down(k.down);
        w.Up(k.up);
        EXPECT_EQ(clicks, k.clicks) << k.down.x << "," << k.down.y;
        EXPECT_FALSE(c.HasCapture());
    }
}

TEST(ClickTrackingCtrl, ItsDeathReleasesTheCapture) {
    kit::test::Window w;
    auto c = std::make_unique<ClickTrackingCtrl<kit::Ctrl>>();
    w.win << c->SetRect(10, 10, 40, 20);
    w.Open();
    w.Down(kit::Point(20, 20));
    EXPECT_TRUE(c->HasClickCapture());
    EXPECT_EQ(kit::Ctrl::GetCaptureCtrl(), c.get());
    c.reset();
    EXPECT_EQ(kit::Ctrl::GetCaptureCtrl(), nullptr);
    w.Up(kit::Point(20, 20));
}
