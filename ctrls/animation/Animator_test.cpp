/*
 * Checks Animator and MotionAnimator against a fake clock, so that each event has an exact
 * expected time. Most timing tests hook a Timeline to the animator, move the clock and compare the
 * log as one string. The lifetime tests hold animators in kit::Ptr, which reads null after a
 * deletion, and Counted keeps a tally of its live instances. The clock is declared before the
 * controls, so it outlives them and their animators.
 */
#include "ctrls/animation/Animator.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ctrls/animation/MotionAnimator.h"
#include "ctrls/animation/test/FakeClock.h"
#include "kit/ctrl/Ctrl.h"

using namespace ctrls;
using ctrls::test::FakeClock;

namespace {

// Counts how many of its kind are alive, so tests see deletions.
struct Counted : Animator {
    explicit Counted(kit::Ctrl* c) : Animator(c) { ++alive; }
    ~Counted() override { --alive; }
    static inline int alive = 0;
};

// Logs "start@t", "step k@t", "finish@t".
struct Timeline {
    FakeClock& clock;
    std::vector<std::string> log;
    void Hook(Animator& a) {
        a.WhenStart = [this] { Log("start"); };
        a.WhenStep = [this](kit::Ctrl*, int k, int) { Log("step " + std::to_string(k)); };
        a.WhenFinish = [this] { Log("finish"); };
    }
    // Times are the clock's, not the run's: a second run started at 400 logs start@400.
    void Log(const std::string& e) { log.push_back(e + "@" + std::to_string(clock.Elapsed())); }
    std::string Take() {
        std::string s;
        for (auto& e : log) s += (s.empty() ? "" : " ") + e;
        // Emptying the log lets each expectation list only the events since the previous Take.
        log.clear();
        return s;
    }
};

}  // namespace

TEST(Animator, SetTimingTakesDefaultsForNonPositiveValues) {
    kit::Ctrl c;
    auto* a = new Animator(&c);
    struct Case { int interval, steps, want_interval, want_steps; };
    for (Case k : {Case{0, 0, 100, 1}, Case{-5, 3, 100, 3}, Case{50, -1, 50, 1}, Case{20, 7, 20, 7}}) {
        a->SetTiming(k.interval, k.steps);
        EXPECT_EQ(a->GetInterval(), k.want_interval);
        EXPECT_EQ(a->GetSteps(), k.want_steps);
    }
    EXPECT_EQ(a->GetStep(), -1);
}

TEST(Animator, RunsItsStepsOnTheClockAndCanStartAgain) {
    FakeClock clock;
    kit::Ctrl c;
    Timeline t{clock};
    auto* a = new Animator(&c);
    a->SetTiming(50, 3);
    // With auto-delete left on, the finish at 150 would free the animator and the calls below
    // would use a dead pointer.
    a->SetAutoDelete(false);
    t.Hook(*a);
    a->Start();
    clock.RunTo(400);
    EXPECT_EQ(t.Take(), "start@0 step 0@0 step 1@50 step 2@100 finish@150");
    EXPECT_EQ(a->GetStep(), -1);
    a->Start();
    clock.RunTo(600);
    EXPECT_EQ(t.Take(), "start@400 step 0@400 step 1@450 step 2@500 finish@550");
}

TEST(Animator, LateTicksSkipTheStepsWhoseTimeHasPassed) {
    FakeClock clock;
    kit::Ctrl c;
    Timeline t{clock};
    kit::Ptr<Animator> a = new Animator(&c);
    a->SetTiming(50, 10);
    t.Hook(*a);
    a->Start();
    clock.Block(130);
    clock.RunTo(130);
    // The late tick raises step to 1, then 130 > 2 * 50 moves it to 2, and 130 > 3 * 50 fails.
    // Step 1 is thus never reported.
    EXPECT_EQ(t.Take(), "start@0 step 0@0 step 2@130");
    clock.Block(500);       // past the last step's time
    clock.RunTo(700);
    // Ten steps of 50 ms end at 500. At 130 + 500 = 630 the catch-up loop stops at step 10, so
    // only the finish fires.
    EXPECT_EQ(t.Take(), "finish@630");
    EXPECT_FALSE(a) << "auto-deleted";
}

TEST(Animator, SurvivesTheTickCountersWrap) {
    // The counter starts 256 ticks below its wrap, which falls between steps 2 and 3. At 300 ms it
    // reads 44, and 44 - 0xFFFFFF00 modulo 2^32 is still 300.
    FakeClock clock(0xFFFFFF00u);
    kit::Ctrl c;
    Timeline t{clock};
    auto* a = new Animator(&c);
    a->SetTiming(100, 4);
    t.Hook(*a);
    a->Start();
    clock.RunTo(500);
    EXPECT_EQ(t.Take(), "start@0 step 0@0 step 1@100 step 2@200 step 3@300 finish@400");
}

TEST(Animator, StopEndsTheRunWithoutDeleting) {
    FakeClock clock;
    kit::Ctrl c;
    Timeline t{clock};
    kit::Ptr<Animator> a = new Animator(&c);
    a->SetTiming(50, 5);
    t.Hook(*a);
    a->Start();
    a->Stop(false);
    clock.RunTo(500);
    EXPECT_EQ(t.Take(), "start@0 step 0@0");
    ASSERT_TRUE(a);
    // Stop leaves step equal to steps, unlike a run that ends on the clock, which goes back to -1.
    EXPECT_EQ(a->GetStep(), 5);
    a->Start();
    clock.RunTo(520);
    a->Stop(true);
    clock.RunTo(1000);
    // Step 1 was due at 550, so stopping at 520 logs nothing between step 0 and the finish.
    EXPECT_EQ(t.Take(), "start@500 step 0@500 finish@520");
    EXPECT_TRUE(a) << "not deleted, even with auto-delete";
    delete a.Get();
}

TEST(Animator, DestroyingAControlDeletesItsAnimatorsOnly) {
    FakeClock clock;
    // The counter is static and shared by the whole test program, so it is set to a known value
    // first.
    Counted::alive = 0;
    auto* first = new kit::Ctrl;
    kit::Ctrl second;
    kit::Ptr<Animator> a1 = new Counted(first), a2 = new Counted(first), b = new Counted(&second);
    a1->SetTiming(50, 10);
    a1->Start();
    EXPECT_EQ(GetAnimators(first).size(), 2u);
    delete first;
    EXPECT_FALSE(a1);
    EXPECT_FALSE(a2);
    ASSERT_TRUE(b);
    EXPECT_EQ(Counted::alive, 1);
    clock.RunTo(600);   // the deleted animator's timer is gone with it
    // The pointer is dangling by now and serves only as a lookup key; it is not dereferenced.
    EXPECT_TRUE(GetAnimators(first).empty());

    kit::Ptr<Animator> b2 = new Counted(&second), b3 = new Counted(&second);
    StopAnimators(&second, b2);
    EXPECT_FALSE(b);
    EXPECT_FALSE(b3);
    ASSERT_TRUE(b2);
    EXPECT_EQ(GetAnimators(&second), std::vector<Animator*>{b2.Get()});
    // b2 is a Counted, so the dynamic_cast to MotionAnimator yields null and it is spared.
    StopAnimators<MotionAnimator>(&second);
    EXPECT_TRUE(b2) << "only motion animators";
}

TEST(Animator, CallbacksMayDeleteTheAnimatorOrItsControl) {
    FakeClock clock;
    {
        kit::Ctrl c;
        kit::Ptr<Animator> a = new Animator(&c);
        a->SetAutoDelete(false);
        // The default timing is one step of 100 ms, so this runs at 100. Tick must then notice
        // that self is null and touch no member.
        a->WhenFinish = [&] { delete a.Get(); };
        a->Start();
        clock.Advance(200);
        EXPECT_FALSE(a);
    }
    {
        auto* c = new kit::Ctrl;
        kit::Ptr<Animator> a = new Animator(c);
        a->SetTiming(10, 5);
        int steps = 0;
        a->WhenStep = [&](kit::Ctrl*, int k, int) {
            ++steps;
            // Step 0 runs inside Start and step 1 at 10 ms. Deleting the control there deletes the
            // animator through the state hook, so the count stays at 2.
            if (k == 1) delete c;
        };
        a->Start();
        clock.Advance(200);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(a);
    }
    {
        kit::Ctrl c;
        kit::Ptr<Animator> a = new Animator(&c);
        a->SetTiming(10, 2);
        a->SetAutoDelete(false);
        int finishes = 0;
        a->WhenFinish = [&] {
            // Each run lasts 2 * 10 ms, so the finishes come at 20 and 40. The second one starts
            // nothing, and the animator goes idle at -1.
            if (++finishes == 1) a->Start();   // a restart from the finish survives
        };
        a->Start();
        clock.Advance(100);
        EXPECT_EQ(finishes, 2);
        EXPECT_EQ(a->GetStep(), -1);
        delete a.Get();
    }
}

TEST(Animator, AMotionWithNowhereToGoIsDeletedAtStart) {
    FakeClock clock;
    kit::Ctrl c;
    c.SetRect(10, 10, 20, 20);
    int starts = 0;
    // Both rectangles start as the control's own, so IsValid is false and the first tick deletes
    // the animator before WhenStart can fire.
    kit::Ptr<Animator> a = new MotionAnimator(c, LinearEasing);
    a->WhenStart = [&] { ++starts; };
    a->Start();
    EXPECT_FALSE(a);
    EXPECT_EQ(starts, 0);
}

TEST(MotionAnimator, MovesTheControlAlongItsEasing) {
    FakeClock clock;
    kit::Ctrl parent, c;
    parent.SetRect(0, 0, 400, 100);
    parent.Add(c.SetRect(0, 0, 10, 10));
    auto* m = new MotionAnimator(c, EaseInOutOvershoot);
    m->SetToRect(kit::RectC(100, 0, 10, 10));
    m->SetTiming(50, 10);
    std::vector<int> lefts;
    // Records ten values here and an eleventh at the finish. The easing covers 10 - 3 = 7 steps:
    // step 1 gives 200 * 1 / 49 = 4, step 4 gives 100 - 200 * 9 / 49 = 64, and step 8 overshoots
    // to 100 + 100 / 49 = 102.
    m->WhenStep = [&](kit::Ctrl* ctrl, int, int) { lefts.push_back(ctrl->GetRect().left); };
    m->WhenFinish = [&] { lefts.push_back(c.GetRect().left); };
    m->Start();
    clock.RunTo(1000);
    // WhenStep sees the rectangle of the step before; the last step (step 9) overshoots.
    EXPECT_EQ(lefts, (std::vector<int>{0, 0, 4, 16, 36, 64, 84, 96, 100, 102, 101}));
}

TEST(MotionAnimator, EmptyEasingMovesLinearly) {
    FakeClock clock;
    kit::Ctrl c;
    c.SetRect(0, 0, 10, 10);
    auto* m = new MotionAnimator(c, Easing());
    m->SetToRect(kit::RectC(40, 0, 10, 10));
    m->SetTiming(10, 4);
    m->Start();
    EXPECT_EQ(c.GetRect().left, 0);
    clock.Advance(10);
    EXPECT_EQ(c.GetRect().left, 10);
    // The run ends at 40 ms, and auto-delete then frees the animator.
    clock.Advance(100);
}
