/*
 * Runs requests on a real network thread against a simulated site and checks the results and the
 * requests the simulator recorded. A Fetch carries one request: Run posts it, OnMessage builds,
 * configures and starts the client on the network thread, and OnDone copies the outcome, deletes
 * the client and releases the test thread through a promise. Setup callbacks therefore run on the
 * network thread while the test thread waits. The proxy is a process-wide setting, so the fixture
 * clears it before and after each test.
 */
#include "net/http/HttpClient.h"
#include <gtest/gtest.h>
#include <functional>
#include <future>
#include "net/cache/DiskCache.h"
#include "net/http/NetSettings.h"
#include "net/http/NetworkThread.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/TempDir.h"

namespace {

struct Result {
    int status = 0;
    int error = -1;
    std::string body;
    bool fromCache = false;
    std::string contentType;
};

// Creates, starts and ends one client on the network thread.
class Fetch : public sys::MessageHandler, public sigslot::has_slots<> {
public:
    Fetch(net::NetworkThread& t, std::function<void(net::HttpClient&)> s) : thread(t), setup(std::move(s)) {}
    Result Run() {
        thread.Post(this);
        // The promise exists since construction and keeps a value set early, so a request that
        // ends before this line is not lost.
        auto f = done.get_future();
        EXPECT_EQ(f.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        return f.get();
    }
    void OnMessage(sys::Message*) override {
        client = std::make_unique<net::HttpClient>(&thread, "qvp");
        client->set_response_document(new sys::MemoryStream);
        setup(*client);
        client->SignalHttpClientComplete.connect(this, &Fetch::OnDone);
        // Started last, once the slot is connected, so even an early completion reaches OnDone.
        client->start();
    }
    void OnDone(net::HttpClient* c, int error) {
        Result r;
        r.status = c->status();
        r.error = error;
        // The cast holds because OnMessage installed a MemoryStream; a setup callback must not
        // swap in another stream type.
        r.body = static_cast<sys::MemoryStream*>(c->response_document())->GetData();
        r.fromCache = c->from_cache();
        r.contentType = c->response_headers().Get("Content-Type");
        // Deletes the client inside its own signal, which emit tolerates because it walks a
        // snapshot. This must follow the copies above, since c dangles afterwards, and precede
        // set_value, which lets Run return and the Fetch be destroyed on the test thread, while a
        // client has to be deleted on the network thread.
        client.reset();
        done.set_value(r);
    }

private:
    net::NetworkThread& thread;
    std::function<void(net::HttpClient&)> setup;
    std::unique_ptr<net::HttpClient> client;
    std::promise<Result> done;
};

class HttpClientTest : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        net::SetProxy("");
        thread.Start();
    }
    void TearDown() override { net::SetProxy(""); }
    Result Get(const std::string& url, std::function<void(net::HttpClient&)> more = {}) {
        Fetch f(thread, [&](net::HttpClient& c) {
            c.prepare_get(url);
            if (more) more(c);
        });
        return f.Run();
    }
    net::NetworkThread thread;
};

TEST_F(HttpClientTest, GetsAndPostsWithTheAgentAndHeaders) {
    Result r = Get(sim->BaseUrl() + "/bytes?size=26", [](net::HttpClient& c) { c.set_header("Cookie", "a=1"); });
    EXPECT_EQ(r.error, net::HE_NONE);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "abcdefghijklmnopqrstuvwxyz");
    Fetch post(thread, [&](net::HttpClient& c) {
        c.prepare_post(sim->BaseUrl() + "/echo", "application/x-www-form-urlencoded", new sys::MemoryStream("k=v"));
        // The value carries a line break, so set_header refuses it; sent as it stands, it would
        // add a second header, X-Injected, which the last check looks for.
        EXPECT_FALSE(c.set_header("X-Bad", "1\r\nX-Injected: 2"));
    });
    EXPECT_EQ(post.Run().status, 200);
    auto seen = sim->Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Header("User-Agent"), "qvp");
    EXPECT_EQ(seen[0].Header("Cookie"), "a=1");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "k=v");
    EXPECT_EQ(seen[1].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(seen[1].HasHeader("X-Injected"));
}

TEST_F(HttpClientTest, RedirectsAndTheirHeaders) {
    // With the proxy set, requests for both host names reach the simulator, so a redirect to
    // another host can be tested.
    net::SetProxy(sim->ProxyUrl());
    std::string url = sitesim::SiteSim::Url("www", "/redirect?to=" + sitesim::EscapeQuery("http://other.site.test/echo"));
    Result kept = Get(url, [](net::HttpClient& c) { c.set_fail_redirect(true); });
    EXPECT_EQ(kept.status, 302);
    Result followed = Get(url, [](net::HttpClient& c) {
        c.set_header("Cookie", "session=s");
        c.set_header("Referer", "http://www.site.test/");
    });
    EXPECT_EQ(followed.status, 200);
    auto echo = sim->Requests("/echo");
    // One hit proves that only the second fetch followed the redirect; the first ended with the
    // 302 itself.
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_FALSE(echo[0].HasHeader("Cookie"));
    EXPECT_FALSE(echo[0].HasHeader("Referer"));
    Result unreachable = Get("http://127.0.0.1:1/");
    // Without a proxy the client itself connects to port 1 and reports HE_CONNECT_FAILED; through
    // a proxy, reaching the target is the proxy's job.
    net::SetProxy("");
    unreachable = Get("http://127.0.0.1:1/");
    EXPECT_EQ(unreachable.error, net::HE_CONNECT_FAILED);
}

TEST_F(HttpClientTest, DiskCacheServesRevalidatesAndSkipsCookies) {
    testsupport::TempDir dir("httpcache");
    ASSERT_FALSE(dir.path.empty());
    net::DiskCache cache;
    ASSERT_TRUE(cache.Initialize(dir.path.string(), 1 << 20));
    auto withCache = [&](net::HttpClient& c) { c.set_cache(&cache); };

    std::string fresh = sim->BaseUrl() + "/cache/fresh?max_age=600";
    EXPECT_FALSE(Get(fresh, withCache).fromCache);
    Result hit = Get(fresh, withCache);
    EXPECT_TRUE(hit.fromCache);
    EXPECT_EQ(hit.body, "cached /cache/fresh \n");
    // Two fetches but one hit: the second was answered without asking the server.
    EXPECT_EQ(sim->Hits("/cache/fresh"), 1);

    std::string stale = sim->BaseUrl() + "/cache/stale";  // no-cache: always asks again
    Get(stale, withCache);
    Result revalidated = Get(stale, withCache);
    EXPECT_TRUE(revalidated.fromCache);
    EXPECT_EQ(revalidated.status, 200);
    EXPECT_EQ(revalidated.body, "cached /cache/stale \n");
    EXPECT_EQ(sim->Hits("/cache/stale"), 2);
    auto conditional = sim->Requests("/cache/stale");
    ASSERT_EQ(conditional.size(), 2u);
    EXPECT_TRUE(conditional[1].HasHeader("If-None-Match"));

    EXPECT_FALSE(Get(fresh).fromCache);  // a client without the cache always asks
    // max-age alone would keep this answer fresh for 600 seconds, so the miss on the second fetch
    // comes from its cookie.
    ASSERT_TRUE(sim->SetFault(sitesim::FaultSpec("/cache/cookie").SetCookie("c=1").CacheControl("max-age=600")));
    Get(sim->BaseUrl() + "/cache/cookie", withCache);
    EXPECT_FALSE(Get(sim->BaseUrl() + "/cache/cookie", withCache).fromCache);
    sim->ClearFaults();
}

// A body past the client's limit ends the request with HE_STREAM, also on a redirect's answer.
TEST_F(HttpClientTest, BodyLimitEndsEndlessAndHugeAnswers) {
    constexpr size_t kLimit = 64 * 1024;
    struct Case {
        const char* name;
        sitesim::FaultSpec fault;
    } cases[] = {
        {"endless", sitesim::FaultSpec("/echo").Body("<app/>").Endless()},
        {"huge", sitesim::FaultSpec("/echo").Body("<app/>").RepeatTo(50 << 20)},
        {"endless redirect", sitesim::FaultSpec("/echo").Status(302).Location("/x").Body("y").Endless()},
    };
    for (Case& c : cases) {
        ASSERT_TRUE(sim->SetFault(c.fault)) << c.name;
        Result r = Get(sim->BaseUrl() + "/echo", [](net::HttpClient& h) { h.set_body_limit(kLimit); });
        // In the redirect case the body belongs to a hop that is not the final response, so the
        // limit has to count bytes the document never receives.
        EXPECT_EQ(r.error, net::HE_STREAM) << c.name;
        EXPECT_LE(r.body.size(), kLimit) << c.name;
    }
    sim->ClearFaults();
    // Exactly 65536 bytes against a limit of 65536: reaching the limit is allowed, only passing it
    // fails.
    Result fits = Get(sim->BaseUrl() + "/bytes?size=65536", [](net::HttpClient& h) { h.set_body_limit(kLimit); });
    EXPECT_EQ(fits.error, net::HE_NONE);
    EXPECT_EQ(fits.body.size(), kLimit);
}

}  // namespace

