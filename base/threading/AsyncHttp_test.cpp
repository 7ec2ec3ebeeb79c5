#include "base/threading/AsyncHttp.h"
#include <gtest/gtest.h>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>
#include "kit/core/TimeCallback.h"
#include "tests/support/JobThreads.h"
#include "tests/support/SiteSimTest.h"

namespace {

// Starts each job either at once on its own thread or when the test says so, and lets the
// test wait until a number of jobs have ended.
class TestRunner {
public:
    bool hold = false;
    void operator()(kit::Callback job) {
        std::lock_guard<std::mutex> g(lock);
        if (hold)
            held.push_back(job);
        else
            jobs.Run(job);
    }
    void Release() {
        std::lock_guard<std::mutex> g(lock);
        for (auto& job : held) jobs.Run(job);
        held.clear();
    }
    bool WaitEnded(int count) { return jobs.WaitEnded(count, kLimit); }
    int Started() { return jobs.Started(); }

private:
    static constexpr std::chrono::seconds kLimit{30};
    std::mutex lock;
    std::vector<kit::Callback> held;
    testsupport::JobThreads jobs{kLimit};
};

class AsyncHttpTest : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        kit::SetTimeCallbackClock([this] { return now; });
        qvbase::AsyncWorker::SetDefaultRunner([this](kit::Callback job) { runner(job); });
    }
    void TearDown() override {
        qvbase::AsyncWorker::SetDefaultRunner({});
        Pump();
        kit::SetTimeCallbackClock({});
    }
    void Pump() {
        now += 1;
        kit::ProcessTimeCallbacks();
    }

    kit::dword now = 1000;
    TestRunner runner;
};

TEST_F(AsyncHttpTest, CompletesOnTheGuiThreadWithStatusAndBody) {
    qvbase::AsyncHttp http;
    int calls = 0;
    std::thread::id ranOn;
    http.WhenDone = [&] {
        ++calls;
        ranOn = std::this_thread::get_id();
    };
    http.Request()->SetUrl(Url("/bytes?size=4").c_str());
    http.Start(true);
    ASSERT_TRUE(runner.WaitEnded(1));
    EXPECT_EQ(calls, 0);  // only the GUI thread's time callbacks deliver it
    Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(http.Request()->GetStatusCode(), 200);
    EXPECT_EQ(http.Request()->GetResponseBody(), "abcd");

    // A finished request can be started again.
    http.Request()->SetUrl(Url("/status/404").c_str());
    http.Start(false);
    ASSERT_TRUE(runner.WaitEnded(2));
    Pump();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(http.Request()->GetStatusCode(), 404);
}

TEST_F(AsyncHttpTest, CancelAtEveryMomentRunsNoCompletionAndLeaksNothing) {
    // Before the job thread took its request: nothing is sent.
    runner.hold = true;
    {
        qvbase::AsyncHttp http;
        http.WhenDone = [] { ADD_FAILURE() << "cancelled request completed"; };
        http.Request()->SetUrl(Url("/counter/early").c_str());
        http.Start(true);
        http.Cancel();
    }
    runner.Release();
    ASSERT_TRUE(runner.WaitEnded(1));
    EXPECT_EQ(sim->Hits("/counter/early"), 0);

    // While the request is in flight: the job deletes it when the answer comes.
    runner.hold = false;
    {
        auto* http = new qvbase::AsyncHttp;
        http->WhenDone = [] { ADD_FAILURE() << "cancelled request completed"; };
        http->Request()->SetUrl(Url("/hang").c_str());
        http->Start(true);
        ASSERT_EQ(sim->WaitForHits("/hang", 1), 1);
        delete http;  // the destructor cancels
    }
    sim->Release();
    ASSERT_TRUE(runner.WaitEnded(2));

    // After the job ended but before its completion ran: the owner keeps the request.
    qvbase::AsyncHttp http;
    http.WhenDone = [] { ADD_FAILURE() << "cancelled request completed"; };
    http.Request()->SetUrl(Url("/status/201").c_str());
    http.Start(true);
    ASSERT_TRUE(runner.WaitEnded(3));
    http.Cancel();
    Pump();
    EXPECT_EQ(http.Request()->GetStatusCode(), 201);
}

TEST_F(AsyncHttpTest, AutoDeleteAndStartWithoutRequest) {
    auto* http = new qvbase::AsyncHttp;
    http->autoDelete = true;
    bool done = false;
    http->WhenDone = [&] { done = true; };
    http->Request()->SetUrl(Url("/status/200").c_str());
    http->Start(false);
    ASSERT_TRUE(runner.WaitEnded(1));
    Pump();  // runs WhenDone, then deletes the object (checked by the leak checker)
    EXPECT_TRUE(done);

    qvbase::AsyncHttp idle;
    idle.Start(true);
    EXPECT_EQ(runner.Started(), 1);
}

TEST(AsyncWorker, DestroyedWorkerPostsNoCompletion) {
    TestRunner runner;
    runner.hold = true;
    bool done = false;
    {
        qvbase::AsyncWorker worker;
        worker.runner = [&](kit::Callback job) { runner(job); };
        worker.WhenDone = [&] { done = true; };
        int data = 0;
        qvbase::AsyncWorker::Job<int> job = [](int* d, std::atomic<bool>& cancelled, const qvbase::MutexProxy&) {
            EXPECT_EQ(d, nullptr);
            EXPECT_TRUE(cancelled);
        };
        worker.Start<int>(job, &data);
    }
    runner.Release();
    ASSERT_TRUE(runner.WaitEnded(1));
    EXPECT_EQ(kit::ProcessTimeCallbacks(), 0);
    EXPECT_FALSE(done);
}

}  // namespace
