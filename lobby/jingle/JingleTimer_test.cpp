#include "lobby/jingle/JingleTimer.h"
#include <gtest/gtest.h>
#include <thread>
#include "kit/core/TimeCallback.h"
#include "sys/thread/Thread.h"

namespace {

struct Counter : sys::MessageHandler {
    int count = 0;
    std::function<void()> each;
    void OnMessage(sys::Message*) override {
        ++count;
        if (each) each();
    }
};

class JingleTimerTest : public ::testing::Test {
protected:
    void SetUp() override { queue = sys::ThreadManager::WrapCurrentThread(); }
    void TearDown() override { sys::ThreadManager::UnwrapCurrentThread(); }
    sys::Thread* queue = nullptr;
    double now = 0;
};

TEST_F(JingleTimerTest, OneTickDispatchesAtMostThirtyMessages) {
    lobby::JingleTimer timer([this] { return now; });
    Counter c;
    for (int i = 0; i < 100; ++i) queue->Post(&c);
    timer.TickOnce();
    EXPECT_EQ(c.count, 30);
    timer.TickOnce();
    timer.TickOnce();
    timer.TickOnce();
    EXPECT_EQ(c.count, 100);
    timer.TickOnce();  // an empty queue is fine
    EXPECT_EQ(c.count, 100);
}

TEST_F(JingleTimerTest, NoNewMessageAfterFiftyMilliseconds) {
    lobby::JingleTimer timer([this] { return now; });
    Counter c;
    c.each = [&] { now += c.count == 1 ? 60 : 10; };
    for (int i = 0; i < 10; ++i) queue->Post(&c);
    timer.TickOnce();
    EXPECT_EQ(c.count, 1);  // the first one took 60 ms
    timer.TickOnce();
    EXPECT_EQ(c.count, 7);  // 10 ms each: the sixth pass passes 50 ms
}

TEST_F(JingleTimerTest, InstalledTickRunsEveryFiftyMillisecondsUntilDestroyed) {
    kit::dword clock = 5000;
    kit::SetTimeCallbackClock([&] { return clock; });
    Counter c;
    {
        lobby::JingleTimer timer;
        timer.Install();
        queue->Post(&c);
        clock += 49;
        kit::ProcessTimeCallbacks();
        EXPECT_EQ(c.count, 0);
        clock += 1;
        kit::ProcessTimeCallbacks();
        EXPECT_EQ(c.count, 1);
    }
    queue->Post(&c);
    clock += 100;
    kit::ProcessTimeCallbacks();
    EXPECT_EQ(c.count, 1);
    kit::SetTimeCallbackClock({});
}

// An idle pump sets no timer at all; a message posted from another thread wakes it at the next
// 50 ms mark of its cadence, and it keeps ticking while a delayed message waits.
TEST_F(JingleTimerTest, IdleTickSleepsUntilAMessageIsPosted) {
    kit::dword clock = 5000;
    kit::SetTimeCallbackClock([&] { return clock; });
    Counter c;
    {
        lobby::JingleTimer timer;
        timer.Install();
        clock += 50;
        kit::ProcessTimeCallbacks();  // the first tick finds nothing
        EXPECT_FALSE(kit::ExistsTimeCallback(&timer));
        clock += 1000 + 20;  // 20 ms past a mark
        std::thread([&] { queue->Post(&c); }).join();
        ASSERT_TRUE(kit::ExistsTimeCallback(&timer));
        EXPECT_EQ(kit::GetTimeCallbackDelay(), 30);
        clock += 30;
        kit::ProcessTimeCallbacks();
        EXPECT_EQ(c.count, 1);
        EXPECT_FALSE(kit::ExistsTimeCallback(&timer));

        queue->PostDelayed(60000, &c);
        clock += 10;
        EXPECT_EQ(kit::GetTimeCallbackDelay(), 40);
        clock += 40;
        kit::ProcessTimeCallbacks();
        EXPECT_TRUE(kit::ExistsTimeCallback(&timer));  // the delayed message keeps it ticking
        queue->Clear(nullptr);
    }
    queue->Post(&c);  // no timer of a destroyed pump comes back
    EXPECT_EQ(kit::GetTimeCallbackCount(), 0);
    kit::SetTimeCallbackClock({});
}

}  // namespace
