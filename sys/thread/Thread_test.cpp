#include "sys/thread/Thread.h"
#include <gtest/gtest.h>
#include <condition_variable>
#include <future>

namespace {

struct Recorder : sys::MessageHandler {
    std::vector<uint32_t> ids;
    void OnMessage(sys::Message* msg) override {
        ids.push_back(msg->message_id);
        delete msg->pdata;
    }
};

struct Counted : sys::MessageData {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

TEST(Thread, DispatchesInPostingOrderAndOnePerZeroWait) {
    sys::Thread queue;
    Recorder r;
    for (uint32_t i = 1; i <= 5; ++i) queue.Post(&r, i);
    EXPECT_TRUE(queue.ProcessMessages(0));
    EXPECT_EQ(r.ids, (std::vector<uint32_t>{1}));
    while (queue.ProcessMessages(0)) {}
    EXPECT_EQ(r.ids, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(queue.ProcessMessages(0));
}

TEST(Thread, DelayedMessagesRunWhenDueInDueOrder) {
    sys::Thread queue;
    Recorder r;
    queue.PostDelayed(40, &r, 2);
    queue.PostDelayed(20, &r, 1);
    queue.PostDelayed(40, &r, 3);
    queue.Post(&r, 0);
    EXPECT_TRUE(queue.ProcessMessages(0));
    EXPECT_EQ(r.ids, (std::vector<uint32_t>{0}));
    EXPECT_FALSE(queue.ProcessMessages(0));  // nothing due yet
    sys::Message msg;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(queue.Get(&msg, 5000));
        queue.Dispatch(&msg);
    }
    EXPECT_EQ(r.ids, (std::vector<uint32_t>{0, 1, 2, 3}));
}

TEST(Thread, ClearRemovesByHandlerAndIdAndDeletesPayloads) {
    sys::Thread queue;
    Recorder a, b;
    queue.Post(&a, 1, new Counted);
    queue.Post(&a, 2, new Counted);
    queue.PostDelayed(100000, &a, 2, new Counted);
    queue.Post(&b, 2, new Counted);
    EXPECT_EQ(Counted::alive, 4);
    queue.Clear(&a, 2);
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(queue.size(), 2u);
    std::vector<sys::Message> removed;
    queue.Clear(&a, sys::MQID_ANY, &removed);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].message_id, 1u);
    delete removed[0].pdata;
    while (queue.ProcessMessages(0)) {}
    EXPECT_TRUE(a.ids.empty());
    EXPECT_EQ(b.ids, (std::vector<uint32_t>{2}));
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Thread, DestroyedHandlerLosesItsPendingMessages) {
    sys::Thread queue;
    auto* r = new Recorder;
    queue.Post(r, 1, new Counted);
    queue.PostDelayed(100000, r, 2, new Counted);
    delete r;
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(Counted::alive, 0);
}

struct Signaller : sys::MessageHandler {
    std::promise<std::thread::id> ran;
    void OnMessage(sys::Message*) override { ran.set_value(std::this_thread::get_id()); }
};

TEST(Thread, StartedThreadRunsPostedMessagesAndStops) {
    sys::Thread worker;
    ASSERT_TRUE(worker.Start());
    Signaller s;
    auto ran = s.ran.get_future();
    worker.PostDelayed(5, &s, 7);
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(ran.get(), std::this_thread::get_id());
    worker.Stop();
    EXPECT_TRUE(worker.IsQuitting());
}

TEST(Thread, IdleWakeIsArmedOnlyWhenNothingIsPendingAndFiresOncePerArming) {
    sys::Thread queue;
    Recorder r;
    int wakes = 0;
    queue.SetIdleWake([&] { ++wakes; });
    queue.Post(&r, 1);
    EXPECT_FALSE(queue.ArmIdleWake());  // a message waits
    queue.Post(&r, 2);
    EXPECT_EQ(wakes, 0);
    while (queue.ProcessMessages(0)) {}
    queue.PostDelayed(60000, &r, 3);
    EXPECT_FALSE(queue.ArmIdleWake());  // a delayed one counts
    queue.Clear(nullptr);
    ASSERT_TRUE(queue.ArmIdleWake());
    queue.Post(&r, 4);
    queue.Post(&r, 5);
    EXPECT_EQ(wakes, 1);
    while (queue.ProcessMessages(0)) {}
    ASSERT_TRUE(queue.ArmIdleWake());
    queue.PostDelayed(60000, &r, 6);
    EXPECT_EQ(wakes, 2);
    queue.Clear(nullptr);
    ASSERT_TRUE(queue.ArmIdleWake());
    queue.SetIdleWake(nullptr);  // clearing also disarms
    queue.SetIdleWake([&] { wakes += 10; });
    queue.Post(&r, 7);
    EXPECT_EQ(wakes, 2);
}

TEST(Thread, IdleWakeRunsOnThePostingThread) {
    sys::Thread queue;
    Recorder r;
    std::promise<std::thread::id> woken;
    queue.SetIdleWake([&] { woken.set_value(std::this_thread::get_id()); });
    ASSERT_TRUE(queue.ArmIdleWake());
    std::thread poster([&] { queue.Post(&r, 1); });
    std::thread::id posterId = poster.get_id();
    poster.join();
    EXPECT_EQ(woken.get_future().get(), posterId);
    queue.SetIdleWake(nullptr);
}

TEST(ThreadManager, WrapsTheCallingThreadOnce) {
    ASSERT_EQ(sys::ThreadManager::CurrentThread(), nullptr);
    sys::Thread* t = sys::ThreadManager::WrapCurrentThread();
    EXPECT_EQ(sys::ThreadManager::WrapCurrentThread(), t);
    EXPECT_TRUE(t->IsCurrent());
    sys::ThreadManager::UnwrapCurrentThread();
    EXPECT_EQ(sys::ThreadManager::CurrentThread(), nullptr);
}

}  // namespace
