/*
 * Pins the exact integer results of the easing curves, rounding included, and the values a
 * ValueAnimator hands out during a run.
 */
#include "ctrls/animation/Easing.h"
#include <gtest/gtest.h>
#include "ctrls/animation/ValueAnimator.h"
#include "ctrls/animation/test/FakeClock.h"
#include "kit/ctrl/Ctrl.h"

using namespace ctrls;

TEST(Easing, ValuesFollowTheIntegerFormulas) {
    struct Case { const char* name; Easing e; int a, b, c, d, want; };
    // Worked cases: in-out at step 8 of 10 is 100 - 200 * 2 * 2 / 100 = 92. Overshoot with 10
    // steps eases over 7, so step 8 is 100 + 100 / 49 = 102 and step 9 is 100 + 100 / 98 = 101.
    const Case cases[] = {
        {"linear", LinearEasing, 0, 100, 3, 10, 30},
        {"linear down", LinearEasing, 100, 0, 3, 10, 70},
        {"linear truncates toward zero", LinearEasing, 0, -10, 1, 3, -3},
        {"in-out first half", EaseInOut, 0, 100, 2, 10, 8},
        {"in-out second half", EaseInOut, 0, 100, 8, 10, 92},
        {"in-out middle", EaseInOut, 0, 100, 5, 10, 50},
        {"overshoot reaches the end early", EaseInOutOvershoot, 0, 100, 7, 10, 100},
        {"overshoot step 8", EaseInOutOvershoot, 0, 100, 8, 10, 102},
        {"overshoot step 9", EaseInOutOvershoot, 0, 100, 9, 10, 101},
        {"overshoot at the end", EaseInOutOvershoot, 0, 100, 10, 10, 100},
        {"no steps is the end", LinearEasing, 5, 9, 0, 0, 9},
        {"no steps, in-out", EaseInOut, 5, 9, 0, 0, 9},
    };
    for (const Case& k : cases) EXPECT_EQ(k.e(k.a, k.b, k.c, k.d), k.want) << k.name;
    // Runs this short have no room for three overshoot steps and must match EaseInOut at each
    // step, both ends included.
    for (int d = 1; d <= 4; ++d)
        for (int c = 0; c <= d; ++c) EXPECT_EQ(EaseInOutOvershoot(-7, 300, c, d), EaseInOut(-7, 300, c, d)) << c << "/" << d;
}

TEST(ValueAnimator, HandsTheEasedValueOfEachStep) {
    ctrls::test::FakeClock clock;
    kit::Ctrl c;
    auto* v = new ValueAnimator(c, 0, 100, LinearEasing);
    v->SetTiming(10, 10);
    std::vector<int> got;
    v->WhenValue = [&](int x) { got.push_back(x); };
    v->Start();
    clock.Advance(500);
    // Steps run from 0 to 9, so the last value is 100 * 9 / 10 = 90; the finish hands out none.
    EXPECT_EQ(got, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
}
