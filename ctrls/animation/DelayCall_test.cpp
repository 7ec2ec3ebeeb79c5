/*
 * Runs DelayCall on a fake clock and compares the times at which its callback ran.
 */
#include "ctrls/animation/DelayCall.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "ctrls/animation/test/FakeClock.h"

using ctrls::DelayCall;
using ctrls::test::FakeClock;

namespace {
// Calls Call(delay, maxdelay) at each of the given times; answers when the callback ran.
std::vector<int> Burst(std::vector<int> at, int delay, int maxdelay, int until) {
    FakeClock clock;
    DelayCall dc;
    std::vector<int> ran;
    for (int t : at) {
        clock.RunTo(t);
        dc.Call(delay, maxdelay, [&] { ran.push_back(clock.Elapsed()); });
    }
    clock.RunTo(until);
    return ran;
}
}  // namespace

TEST(DelayCall, RunsOncePerBurstAfterTheQuietPeriodOrTheMaximumDelay) {
    // The calls up to 750 keep postponing the quiet timer, to 1050 at last, so the maximum delay
    // fires first at 1000. The call at 1050 opens a new burst, whose quiet period ends at 1300 +
    // 300 = 1600, before 1050 + 1000.
    EXPECT_EQ(Burst({0, 250, 500, 750, 1050, 1300}, 300, 1000, 3000), (std::vector<int>{1000, 1600}));
    EXPECT_EQ(Burst({0}, 300, 0, 3000), (std::vector<int>{300}));
    // A delay of 0 is raised to 1 ms.
    EXPECT_EQ(Burst({0}, 0, 0, 3000), (std::vector<int>{1}));
    EXPECT_EQ(Burst({0, 100, 200}, 300, 0, 3000), (std::vector<int>{500}));
}

TEST(DelayCall, NothingRunsAfterItIsGone) {
    FakeClock clock;
    int ran = 0;
    auto dc = std::make_unique<DelayCall>();
    dc->Call(100, 200, [&] { ++ran; });
    EXPECT_TRUE(dc->IsPending());
    dc.reset();
    clock.RunTo(1000);
    EXPECT_EQ(ran, 0);
}
