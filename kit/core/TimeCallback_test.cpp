#include "kit/core/TimeCallback.h"
#include "tests/support/GLibPump.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace kit;

namespace {

// Runs every test on a fake clock that only moves when the test says so.
class TimeCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        InitGuiThread();
        SetTimeCallbackClock([this] { return clock.load(); });
    }
    void TearDown() override {
        for (void* id : ids) KillTimeCallback(id);
        ProcessTimeCallbacks();
        SetTimeCallbackClock(nullptr);
    }
    void Advance(int ms) {
        clock += dword(ms);
        ProcessTimeCallbacks();
    }
    void* Id(int n) { return &ids[size_t(n)]; }

    std::atomic<dword> clock{0xFFFFFF00u};  // close to the 32-bit wrap on purpose
    std::string log;
    std::vector<void*> ids = std::vector<void*>(8, nullptr);
};

}  // namespace

TEST_F(TimeCallbacks, DueCallbacksRunInTimeThenSetOrder) {
    SetTimeCallback(10, [&] { log += 'a'; }, Id(0));
    SetTimeCallback(10, [&] { log += 'b'; }, Id(1));
    SetTimeCallback(5, [&] { log += 'c'; }, Id(2));
    PostCallback([&] { log += 'p'; });
    Advance(4);
    EXPECT_EQ(log, "p");
    Advance(1);
    EXPECT_EQ(log, "pc");
    Advance(1000);  // crosses the 32-bit wrap of the tick
    EXPECT_EQ(log, "pcab");
    EXPECT_EQ(GetTimeCallbackDelay(), -1);
}

TEST_F(TimeCallbacks, KillFromInsideACallbackStopsOthersAndRepeats) {
    SetTimeCallback(-10, [&] {
        log += 'r';
        if (log == "krrr") KillTimeCallback(Id(0));  // a repeating callback kills itself
    }, Id(0));
    SetTimeCallback(5, [&] { log += 'k'; KillTimeCallback(Id(2)); }, Id(1));
    SetTimeCallback(5, [&] { log += 'X'; }, Id(2));  // due at the same moment, killed before it runs
    for (int i = 0; i < 10; ++i) Advance(5);
    EXPECT_EQ(log, "krrr");
    EXPECT_FALSE(ExistsTimeCallback(Id(0)));
    EXPECT_EQ(GetTimeCallbackCount(), 0);
}

TEST_F(TimeCallbacks, RepeatingRunsOncePerPeriodAndKillSetReArms) {
    int n = 0;
    SetTimeCallback(-50, [&] { ++n; }, Id(0));
    EXPECT_TRUE(ExistsTimeCallback(Id(0)));
    Advance(49);
    EXPECT_EQ(n, 0);
    Advance(1);
    EXPECT_EQ(n, 1);
    Advance(500);  // a late loop turn runs it once, not ten times
    EXPECT_EQ(n, 2);
    Advance(50);
    EXPECT_EQ(n, 3);

    KillSetTimeCallback(100, [&] { log += 'x'; }, Id(0));  // replaces the repeating one
    Advance(99);
    EXPECT_EQ(log, "");
    Advance(1);
    EXPECT_EQ(log, "x");
    EXPECT_EQ(n, 3);
}

TEST_F(TimeCallbacks, CallbacksSetWhileRunningWaitForTheNextRound) {
    std::function<void()> again = [&] {
        log += 'p';
        PostCallback(again, Id(0));
    };
    PostCallback(again, Id(0));
    EXPECT_EQ(ProcessTimeCallbacks(), 1);
    EXPECT_EQ(ProcessTimeCallbacks(), 1);
    EXPECT_EQ(log, "pp");
    KillPostCallback(Id(0));
    EXPECT_EQ(ProcessTimeCallbacks(), 0);
}

namespace {
// Kills its owner's callback when destroyed, as owners holding a TimeCallback do.
struct KillsOnDestroy {
    void* id;
    ~KillsOnDestroy() { KillTimeCallback(id); }
};
}  // namespace

TEST_F(TimeCallbacks, WhatACallbackCapturedMayUseTheQueueWhenItDies) {
    auto killed = std::make_shared<KillsOnDestroy>(KillsOnDestroy{Id(5)});
    auto ran = std::make_shared<KillsOnDestroy>(KillsOnDestroy{Id(6)});
    SetTimeCallback(10, [h = std::move(killed)] {}, Id(0));
    SetTimeCallback(10, [h = std::move(ran)] {}, Id(1));
    SetTimeCallback(10, Callback(), Id(2));  // an empty callback is run as a no-op
    SetTimeCallback(10, [&] { log += 'z'; }, Id(3));
    KillTimeCallback(Id(0));  // its holder dies here
    Advance(10);              // the other one after its callback ran
    EXPECT_EQ(log, "z");
    EXPECT_EQ(GetTimeCallbackCount(), 0);
}

TEST_F(TimeCallbacks, KillRangeAndOwnerObject) {
    char block[4];
    SetTimeCallback(1, [&] { log += '0'; }, block + 0);
    SetTimeCallback(1, [&] { log += '3'; }, block + 3);
    SetTimeCallback(1, [&] { log += 'o'; }, Id(0));
    KillTimeCallbacks(block, block + 3);
    {
        TimeCallback owned;
        owned.Set(1, [&] { log += 'X'; });
        EXPECT_TRUE(owned.Exists());
    }  // killed with its owner
    Advance(1);
    EXPECT_EQ(log, "3o");
}

TEST_F(TimeCallbacks, FakeClockDrivesTheTick) {
    dword t0 = msecs();
    clock += 1234;
    EXPECT_EQ(msecs(t0), 1234);
    EXPECT_EQ(GetTickCount(), t0 + 1234);

    // Switching clocks keeps what is left of a pending delay.
    SetTimeCallback(100, [&] { log += 'd'; }, Id(0));
    Advance(40);
    std::atomic<dword> other{7};
    SetTimeCallbackClock([&] { return other.load(); });
    other += 59;
    ProcessTimeCallbacks();
    EXPECT_EQ(log, "");
    other += 1;
    ProcessTimeCallbacks();
    EXPECT_EQ(log, "d");
    SetTimeCallbackClock([this] { return clock.load(); });  // `other` dies with this test
}

// A worker thread hands its result to this (GUI) thread through the GLib loop.
TEST(TimeCallbackLoop, PostFromAnotherThreadRunsOnTheGuiThread) {
    InitGuiThread();
    std::atomic<int> done{0};
    std::thread::id ran_on;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            PostCallback([&] {
                ran_on = std::this_thread::get_id();
                ++done;
            });
    });
    testsupport::RunLoopUntil([&] { return done == 100; }, std::chrono::seconds(30));
    worker.join();
    EXPECT_EQ(done, 100);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(TimeCallbackLoop, TimerWakesTheLoop) {
    InitGuiThread();
    bool fired = false;
    SetTimeCallback(20, [&] { fired = true; });
    EXPECT_TRUE(testsupport::RunLoopUntil([&] { return fired; }, std::chrono::seconds(30)));
}
