#include "base/image/PictureDecoder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include "kit/core/TimeCallback.h"
#include "kit/image/ImageOps.h"

namespace {

using namespace std::chrono_literals;

// Runs the posted callbacks on this thread until done() holds.
bool DeliverUntil(const std::function<bool()>& done) {
    for (auto end = std::chrono::steady_clock::now() + 30s; !done();) {
        if (std::chrono::steady_clock::now() > end) return false;
        kit::ProcessTimeCallbacks();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A gate a decode waits at until the test opens it.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false, reached = false;
    void Wait() {
        std::unique_lock<std::mutex> hold(lock);
        reached = true;
        changed.notify_all();
        changed.wait_for(hold, 30s, [&] { return open; });
    }
    bool WaitReached() {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, 30s, [&] { return reached; });
    }
    void Open() {
        std::lock_guard<std::mutex> hold(lock);
        open = true;
        changed.notify_all();
    }
};

kit::Image Picture(int side) { return kit::CreateImage(kit::Size(side, side), kit::Color(1, 2, 3)); }

// Pictures decode on another thread, never two at once, and come back in order on the thread
// that asked, which the decodes never block.
TEST(PictureDecoder, DecodesOneAtATimeOffTheAskingThread) {
    qvbase::PictureDecoder decoder;
    Gate gate;
    std::atomic<int> running{0}, mostAtOnce{0};
    std::vector<std::thread::id> decodedOn;  // written by the decoding thread, one at a time
    std::vector<int> delivered;
    const std::thread::id asking = std::this_thread::get_id();
    for (int i = 1; i <= 3; ++i) {
        decoder.Start(
            [&, i] {
                mostAtOnce = std::max(mostAtOnce.load(), ++running);
                if (i == 1) gate.Wait();
                decodedOn.push_back(std::this_thread::get_id());
                --running;
                return Picture(i);
            },
            [&](const kit::Image& image) {
                EXPECT_EQ(std::this_thread::get_id(), asking);
                delivered.push_back(image.GetWidth());
            });
    }
    ASSERT_TRUE(gate.WaitReached()) << "Start returned while the first decode waits";
    EXPECT_EQ(decoder.GetPendingCount(), 3u);
    gate.Open();
    ASSERT_TRUE(DeliverUntil([&] { return delivered.size() == 3; }));
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(mostAtOnce, 1);
    for (std::thread::id id : decodedOn) EXPECT_NE(id, asking);
    EXPECT_EQ(decoder.GetPendingCount(), 0u);
}

// A cancelled decode that has not started never runs; one that runs is not reported; a decoder
// that goes while one runs reports nothing.
TEST(PictureDecoder, CancelledDecodesAreNeverReported) {
    Gate gate, last;
    std::atomic<bool> secondRan{false}, fifthRan{false}, fourthEnded{false};
    std::vector<int> delivered;
    {
        qvbase::PictureDecoder decoder;
        const std::uint64_t first = decoder.Start(
            [&] {
                gate.Wait();
                return Picture(1);
            },
            [&](const kit::Image&) { delivered.push_back(1); });
        const std::uint64_t second = decoder.Start(
            [&] {
                secondRan = true;
                return Picture(2);
            },
            [&](const kit::Image&) { delivered.push_back(2); });
        decoder.Start([] { return Picture(3); }, [&](const kit::Image&) { delivered.push_back(3); });
        ASSERT_TRUE(gate.WaitReached());
        decoder.Cancel(first);
        decoder.Cancel(second);
        EXPECT_EQ(decoder.GetPendingCount(), 1u);
        gate.Open();
        ASSERT_TRUE(DeliverUntil([&] { return !delivered.empty(); }));
        EXPECT_EQ(delivered, std::vector<int>{3});
        EXPECT_FALSE(secondRan);

        decoder.Start(
            [&] {
                last.Wait();
                fourthEnded = true;
                return Picture(4);
            },
            [&](const kit::Image&) { delivered.push_back(4); });
        ASSERT_TRUE(last.WaitReached());
        decoder.Start(
            [&] {
                fifthRan = true;
                return Picture(5);
            },
            [&](const kit::Image&) { delivered.push_back(5); });
        decoder.CancelAll();
        last.Open();
    }
    ASSERT_TRUE(DeliverUntil([&] { return fourthEnded.load(); }));
    std::this_thread::sleep_for(50ms);
    kit::ProcessTimeCallbacks();
    EXPECT_EQ(delivered, std::vector<int>{3});
    EXPECT_FALSE(fifthRan) << "a decode cancelled before it started ran";
}

}  // namespace
