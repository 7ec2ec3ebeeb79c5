#include "ctrls/animation/ScrollBarPosAnimator.h"
#include <gtest/gtest.h>
#include "ctrls/animation/test/FakeClock.h"
#include "kit/ctrls/ScrollBar.h"

using namespace ctrls;
using ctrls::test::FakeClock;

namespace {
struct Bar {
    kit::ScrollBar sb;
    Bar() {
        sb.Set(0, 100, 1000);
        sb.SetLine(10);
    }
    void UserScroll() { sb.Wheel(-120); }   // three lines down: +30
};
}  // namespace

TEST(ScrollBarPosAnimator, RecordingModeGlidesToItsTargetUntilSomeoneElseMovesTheBar) {
    FakeClock clock;
    Bar b;
    kit::Ptr<Animator> a;
    {
        auto* s = new ScrollBarPosAnimator(b.sb, LinearEasing);
        s->to = 500;
        s->SetTiming(10, 10);
        a = s;
    }
    a->Start();
    clock.Advance(10);
    EXPECT_EQ(b.sb.Get(), 50);
    clock.Advance(100);
    EXPECT_EQ(b.sb.Get(), 500) << "ends exactly at the target";
    EXPECT_FALSE(a);

    auto* s = new ScrollBarPosAnimator(b.sb, LinearEasing);
    s->to = 0;
    s->SetTiming(10, 10);
    a = s;
    a->Start();
    clock.Advance(20);
    b.sb.Set(123);      // the user drags the thumb
    clock.Advance(10);
    EXPECT_FALSE(a) << "ended at the next tick";
    clock.Advance(200);
    EXPECT_EQ(b.sb.Get(), 123);
}

TEST(ScrollBarPosAnimator, ANewAnimatorEndsTheBarsOthers) {
    Bar b;
    kit::Ptr<Animator> first = new ScrollBarPosAnimator(b.sb, LinearEasing);
    kit::Ptr<Animator> second = new ScrollBarPosAnimator(b.sb, LinearEasing);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    delete second.Get();
}

TEST(ScrollBarPosAnimator, SmoothScrollingGlidesSpacedScrollsAndTakesRapidOnesAtOnce) {
    FakeClock clock;
    Bar b;
    auto* s = new ScrollBarPosAnimator(b.sb, LinearEasing);
    s->SetTiming(10, 5);
    s->AttachSmoothScroll();
    kit::Ptr<Animator> a = s;

    b.UserScroll();
    EXPECT_EQ(b.sb.Get(), 0) << "put back to glide from the old position";
    clock.Advance(20);
    EXPECT_EQ(b.sb.Get(), 12);
    clock.Advance(30);
    EXPECT_EQ(b.sb.Get(), 30);

    clock.RunTo(100);
    b.UserScroll();
    EXPECT_EQ(b.sb.Get(), 60) << "100 ms after the last scroll: no glide";
    clock.RunTo(400);
    b.UserScroll();
    EXPECT_EQ(b.sb.Get(), 60) << "300 ms later: glides from 60";
    clock.Advance(100);
    EXPECT_EQ(b.sb.Get(), 90);
    ASSERT_TRUE(a) << "smooth mode keeps the animator";

    s->passive = true;
    clock.Advance(1000);
    b.UserScroll();
    EXPECT_EQ(b.sb.Get(), 120) << "passive: only follows";
    EXPECT_EQ(s->rec_pos, 120);
    clock.Advance(100);
    EXPECT_EQ(b.sb.Get(), 120);
}
