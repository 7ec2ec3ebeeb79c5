#include "base/threading/OrderedWriter.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>
#include "kit/core/TimeCallback.h"

namespace {

// Jobs run in the order queued, all on one thread that is not the caller's; Flush returns only
// once every job queued before it has run; completions come on the GUI thread, in order, with
// each job's result.
TEST(OrderedWriter, RunsJobsInOrderOnOneThreadAndFlushWaitsForThem) {
    qvbase::OrderedWriter writer;
    std::mutex seen;
    std::vector<int> order;
    std::set<std::thread::id> threads;
    std::vector<std::pair<int, bool>> completions;
    std::atomic<bool> release{false};
    // The first job holds the thread until the rest are queued, so they really wait in line.
    writer.Queue([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    for (int i = 0; i < 20; ++i) {
        writer.Queue(
            [&, i] {
                std::this_thread::sleep_for(std::chrono::microseconds(i % 3 * 500));
                std::lock_guard<std::mutex> hold(seen);
                order.push_back(i);
                threads.insert(std::this_thread::get_id());
                return i % 2 == 0;
            },
            [&, i](bool ok) {
                EXPECT_TRUE(kit::IsGuiThread());
                completions.emplace_back(i, ok);
            },
            &completions);
    }
    release = true;
    writer.Flush();
    {
        std::lock_guard<std::mutex> hold(seen);
        ASSERT_EQ(order.size(), 20u) << "Flush returned before the queued jobs had run";
        for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
        ASSERT_EQ(threads.size(), 1u);
        EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    }
    EXPECT_TRUE(completions.empty()) << "completions run on the GUI thread's turn, not inside the job";
    while (kit::ProcessTimeCallbacks() > 0) {}
    ASSERT_EQ(completions.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(completions[i], std::make_pair(i, i % 2 == 0));
}

// Run waits for its own job behind those queued before it and answers its result; a job that
// flushes or runs another on the writer's thread does not wait on itself.
TEST(OrderedWriter, RunWaitsBehindEarlierJobsAndAJobMayFlush) {
    qvbase::OrderedWriter writer;
    std::atomic<int> written{0};
    writer.Queue([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        written = 1;
        return true;
    });
    EXPECT_TRUE(writer.Run([&] {
        writer.Flush();
        return written == 1 && !writer.Run([] { return false; });
    }));
    EXPECT_EQ(written, 1);
    // A killed completion never runs.
    int ran = 0;
    writer.Queue([] { return true; }, [&](bool) { ++ran; }, &ran);
    writer.Flush();
    kit::KillTimeCallback(&ran);
    while (kit::ProcessTimeCallbacks() > 0) {}
    EXPECT_EQ(ran, 0);
}

}  // namespace
