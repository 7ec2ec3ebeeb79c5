#include "kit/core/Thread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace kit;

TEST(Thread, RunWaitAndDetachedStart) {
    Thread t;
    int value = 0;
    std::thread::id here = std::this_thread::get_id(), there;
    ASSERT_TRUE(t.Run([&] { value = 7; there = std::this_thread::get_id(); }));
    EXPECT_FALSE(t.Run([] {}));  // one thread per object
    t.Wait();
    EXPECT_EQ(value, 7);
    EXPECT_NE(there, here);
    EXPECT_FALSE(t.IsOpen());

    // Outlive the detached thread, which may still be leaving the lock when the wait returns.
    static std::mutex m;
    static std::condition_variable cv;
    static bool ran = false;
    ASSERT_TRUE(Thread::Start([] {
        std::lock_guard<std::mutex> g(m);
        ran = true;
        cv.notify_one();
    }));
    std::unique_lock<std::mutex> g(m);
    EXPECT_TRUE(cv.wait_for(g, std::chrono::seconds(30), [] { return ran; }));
}
