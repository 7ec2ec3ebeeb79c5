#include "base/keeper/AsyncHttpRequest.h"
#include <gtest/gtest.h>
#include <atomic>
#include <future>
#include <thread>
#include "base/keeper/HttpKeeper.h"
#include "net/http/NetSettings.h"
#include "sys/thread/test/PumpUntil.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/TempDir.h"

namespace {

struct Result {
    int status = -1;
    int error = -1;
    std::string body;
    std::string cookie;
    std::thread::id thread;
};

class Probe : public qvbase::AsyncHttpRequest {
public:
    std::vector<Result> results;
    std::promise<std::thread::id>* destroyed = nullptr;
    ~Probe() override {
        if (destroyed) destroyed->set_value(std::this_thread::get_id());
    }

protected:
    void OnComplete(int status, sys::StreamInterface* document, int error) override {
        Result r;
        r.status = status;
        r.error = error;
        if (auto* m = dynamic_cast<sys::MemoryStream*>(document)) r.body = m->GetData();
        r.cookie = GetCookie();
        r.thread = std::this_thread::get_id();
        results.push_back(r);
    }
};

// Keeps the network thread busy until released, so messages queue up behind it.
struct Blocker : sys::MessageHandler {
    std::promise<void> release;
    std::shared_future<void> gate{release.get_future().share()};
    void OnMessage(sys::Message*) override { gate.wait(); }
};

class AsyncHttpRequestTest : public testsupport::SiteSimTest {
protected:
    static void SetUpTestSuite() {
        SiteSimTest::SetUpTestSuite();
        cacheDir = new testsupport::TempDir("keepercache");
        qvbase::HttpKeeper::Init(cacheDir->path.string() + "/", 1 << 20, false);
    }
    static void TearDownTestSuite() {
        qvbase::HttpKeeper::Shutdown();
        delete cacheDir;
        cacheDir = nullptr;
        SiteSimTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        ASSERT_FALSE(cacheDir->path.empty()) << "no cache folder";
        origin = sys::ThreadManager::WrapCurrentThread();
    }
    void TearDown() override {
        net::SetProxy("");
        while (origin->ProcessMessages(0)) {}
    }
    // Processes this thread's queue until done() or a generous limit.
    bool PumpUntil(const std::function<bool()>& done) { return sys::test::PumpUntil(*origin, done); }
    Probe* Make(const std::string& url) {
        auto* p = new Probe;
        p->SetUrl(url);
        p->responseDocument = new sys::MemoryStream;
        return p;
    }

    sys::Thread* origin = nullptr;
    static inline testsupport::TempDir* cacheDir = nullptr;
};

TEST_F(AsyncHttpRequestTest, DeliversStatusBodyAndCookieOnTheCreatingThread) {
    std::unique_ptr<Probe> p(Make(Url("/cookies?set=ick%3Dabc%3B%20path%3D%2F")));
    int signalled = 0;
    struct Slot : sigslot::has_slots<> {
        int* count;
        void On(int status, sys::StreamInterface*) { *count += status == 200; }
    } slot;
    slot.count = &signalled;
    p->SignalDone.connect(&slot, &Slot::On);
    p->Start();
    ASSERT_TRUE(PumpUntil([&] { return !p->results.empty(); }));
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(p->results[0].status, 200);
    EXPECT_EQ(p->results[0].error, 0);
    EXPECT_EQ(p->results[0].cookie, "ick=abc; path=/");
    EXPECT_EQ(p->results[0].thread, std::this_thread::get_id());
    EXPECT_EQ(sim->Requests("/cookies").at(0).Header("User-Agent"), "qvp");
}

TEST_F(AsyncHttpRequestTest, TimesOutWithErrorTwelveAndIgnoresTheLateAnswer) {
    std::unique_ptr<Probe> p(Make(Url("/hang")));
    p->SetTimeout(300);
    p->Start();
    ASSERT_TRUE(PumpUntil([&] { return !p->results.empty(); }));
    EXPECT_EQ(p->results[0].error, qvbase::AsyncHttpRequest::kTimeoutError);
    sim->Release();
    origin->ProcessMessages(200);
    EXPECT_EQ(p->results.size(), 1u);
}

TEST_F(AsyncHttpRequestTest, CancelBeforeTheStartSendsNothingAndFreesAutoDeleteRequests) {
    Blocker blocker;
    qvbase::HttpKeeper::Instance()->GetThread()->Post(&blocker);
    auto* p = Make(Url("/counter/cancelled"));
    p->autoDelete = true;
    std::promise<std::thread::id> destroyed;
    p->destroyed = &destroyed;
    p->Start();
    p->Cancel();
    blocker.release.set_value();
    auto gone = destroyed.get_future();
    ASSERT_EQ(gone.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_NE(gone.get(), std::this_thread::get_id());  // freed on the network thread
    origin->ProcessMessages(100);
    EXPECT_EQ(sim->Hits("/counter/cancelled"), 0);
}

// The stop that Cancel queues must not run on a dead request: deleting a cancelled request that
// never started returns only once the network thread is past that stop (a marker posted right
// behind it has run).
TEST_F(AsyncHttpRequestTest, DeletingACancelledRequestThatNeverStartedOutlivesItsStop) {
    struct Marker : sys::MessageHandler {
        std::atomic<bool> ran{false};
        void OnMessage(sys::Message*) override { ran = true; }
    };
    sys::Thread* net = qvbase::HttpKeeper::Instance()->GetThread();
    Blocker blocker;
    net->Post(&blocker);
    auto* p = Make(Url("/counter/never"));
    std::promise<std::thread::id> destroyed;
    p->destroyed = &destroyed;
    p->Cancel();
    Marker behindTheStop;
    net->Post(&behindTheStop);
    std::atomic<bool> pastTheStop{false};
    std::thread owner([&] {
        delete p;
        pastTheStop = behindTheStop.ran.load();
    });
    destroyed.get_future().wait();  // the owner is deleting it
    blocker.release.set_value();
    owner.join();
    EXPECT_TRUE(pastTheStop) << "deleted while its stop was still queued";
    origin->ProcessMessages(50);
    EXPECT_EQ(sim->Hits("/counter/never"), 0);
}

TEST_F(AsyncHttpRequestTest, CancelDuringTheTransferDeliversNothingAndFreesTheRequest) {
    auto* p = Make(Url("/hang"));
    p->autoDelete = true;
    bool signalled = false;
    struct Slot : sigslot::has_slots<> {
        bool* flag;
        void On(int, sys::StreamInterface*) { *flag = true; }
    } slot;
    slot.flag = &signalled;
    p->SignalDone.connect(&slot, &Slot::On);
    std::promise<std::thread::id> destroyed;
    p->destroyed = &destroyed;
    auto gone = destroyed.get_future();
    p->Start();
    ASSERT_EQ(sim->WaitForHits("/hang", 1), 1);
    p->Cancel();
    ASSERT_EQ(gone.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    sim->Release();
    origin->ProcessMessages(100);
    EXPECT_FALSE(signalled);
}

TEST_F(AsyncHttpRequestTest, OwnerMayDeleteARunningOrJustDeliveredRequest) {
    std::unique_ptr<Probe> running(Make(Url("/hang")));
    running->Start();
    ASSERT_EQ(sim->WaitForHits("/hang", 1), 1);
    running.reset();
    sim->Release();
    std::unique_ptr<Probe> delivered(Make(Url("/status/200")));
    delivered->Start();
    ASSERT_TRUE(PumpUntil([&] { return !delivered->results.empty(); }));
    delivered.reset();  // its clean-up may be running on the network thread right now
    origin->ProcessMessages(50);
}

TEST_F(AsyncHttpRequestTest, AutoDeleteRequestDiesOnTheNetworkThreadAfterDelivery) {
    auto* p = Make(Url("/status/204"));
    p->autoDelete = true;
    std::promise<std::thread::id> destroyed;
    p->destroyed = &destroyed;
    auto gone = destroyed.get_future();
    p->Start();
    ASSERT_TRUE(PumpUntil([&] { return gone.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_NE(gone.get(), std::this_thread::get_id());
}

TEST_F(AsyncHttpRequestTest, RefererOnlyForSiteDomainsAndRedirectsDeliveredWhenAsked) {
    net::SetProxy(sim->ProxyUrl());
    // A keeper made with the site's Referer for this test; the suite's own comes back after it.
    struct KeeperWithReferer {
        explicit KeeperWithReferer(const std::string& cache) : cache(cache) {
            qvbase::HttpKeeper::Shutdown();
            qvbase::HttpKeeper::Init(cache, 1 << 20, false, {{"game.site.test"}, "http://www.site.test/lobby"});
        }
        ~KeeperWithReferer() {
            qvbase::HttpKeeper::Shutdown();
            qvbase::HttpKeeper::Init(cache, 1 << 20, false);
        }
        std::string cache;
    } keeper(cacheDir->path.string() + "/");
    struct Case { const char* host; bool referer; } cases[] = {
        {"game.site.test", true}, {"a.game.site.test", true}, {"xgame.site.test", false}, {"www.site.test", false}};
    for (const Case& c : cases) {
        sim->Clear();
        std::unique_ptr<Probe> p(Make(std::string("http://") + c.host + "/echo"));
        p->Start();
        ASSERT_TRUE(PumpUntil([&] { return !p->results.empty(); }));
        auto seen = sim->Requests("/echo");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].HasHeader("Referer"), c.referer) << c.host;
        if (c.referer) {
            EXPECT_EQ(seen[0].Header("Referer"), "http://www.site.test/lobby");
        }
    }
    std::unique_ptr<Probe> redirect(Make("http://www.site.test/redirect?to=http%3A%2F%2Fwww.site.test%2Fecho"));
    redirect->failRedirect = true;
    redirect->Start();
    ASSERT_TRUE(PumpUntil([&] { return !redirect->results.empty(); }));
    EXPECT_EQ(redirect->results[0].status, 302);
}

TEST_F(AsyncHttpRequestTest, DiskCacheServesRepeatsUnlessSwitchedOff) {
    std::string url = Url("/cache/keeper?max_age=600");
    for (bool useCache : {true, true, false}) {
        std::unique_ptr<Probe> p(Make(url));
        p->useDiskCache = useCache;
        p->Start();
        ASSERT_TRUE(PumpUntil([&] { return !p->results.empty(); }));
        EXPECT_EQ(p->results[0].body, "cached /cache/keeper \n");
    }
    EXPECT_EQ(sim->Hits("/cache/keeper"), 2);
}

TEST_F(AsyncHttpRequestTest, CompletionsArriveInTheOrderTheyFinish) {
    std::vector<std::unique_ptr<Probe>> probes;
    std::vector<int> order;
    for (int ms : {900, 450, 0}) {
        probes.emplace_back(Make(Url("/delay?ms=" + std::to_string(ms))));
        probes.back()->Start();
    }
    ASSERT_TRUE(PumpUntil([&] {
        for (size_t i = 0; i < probes.size(); ++i)
            if (!probes[i]->results.empty() && std::find(order.begin(), order.end(), int(i)) == order.end())
                order.push_back(int(i));
        return order.size() == probes.size();
    }));
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

}  // namespace
