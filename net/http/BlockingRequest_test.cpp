/*
 * Checks blocking requests against a simulated site, comparing both the response handed back and
 * the requests the simulator recorded. Faults, proxy, time-outs and the cookie jar outlive a
 * single request, so the fixture resets them around the tests. Tests that need host names go
 * through the simulator's proxy; the others use its base URL directly.
 */
#include "net/http/BlockingRequest.h"
#include <gtest/gtest.h>
#include <atomic>
#include "net/cookie/CookieStore.h"
#include "net/http/NetSettings.h"
#include "tests/support/FilesMade.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/TempDir.h"

namespace {

class BlockingRequestTest : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        // Without the macro a fatal failure in the base class would only end the base's SetUp, and
        // the lines below would go on to use sim.
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sim->ClearFaults();
        net::SetProxy("");
        net::SetNetTimeouts({});
        net::Cookies().Clear();
    }
    // The proxy and time-outs belong to the whole process, so they are put back for whatever test
    // runs next, even after a failed assertion.
    void TearDown() override {
        net::SetProxy("");
        net::SetNetTimeouts({});
    }
    // Drops the returned bool, because its callers judge the response itself, failed requests
    // included.
    static net::BlockingResponse Get(const std::string& url, bool follow = false) {
        net::BlockingRequest r;
        r.url = url;
        r.followRedirects = follow;
        net::BlockingResponse out;
        net::PerformBlocking(r, out);
        return out;
    }
};

TEST_F(BlockingRequestTest, StatusCodesAndBodies) {
    for (int code : {200, 204, 404, 500}) {
        auto r = Get(sim->BaseUrl() + "/status/" + std::to_string(code) + "?body=x");
        EXPECT_EQ(r.status, code);
        // A 404 or 500 is still a completed exchange; complete speaks of the transfer, not of the
        // status.
        EXPECT_TRUE(r.complete);
    }
    auto chunked = Get(sim->BaseUrl() + "/bytes?size=5000&chunked=1");
    EXPECT_EQ(chunked.body.size(), 5000u);
    // A chunked answer announces no length, so the field keeps -1 although 5000 bytes arrived.
    EXPECT_EQ(chunked.contentLength, -1);
    auto sized = Get(sim->BaseUrl() + "/bytes?size=10");
    EXPECT_EQ(sized.contentLength, 10);
    EXPECT_EQ(sized.body, "abcdefghij");
}

TEST_F(BlockingRequestTest, SendsVerbHeadersBodyAndQueryAsGiven) {
    net::BlockingRequest r;
    r.url = sim->BaseUrl() + "/echo?a=1&b=2";
    r.verb = "POST";
    r.body = "x=1";
    r.userAgent = "TavLinClient";
    // The second value would smuggle in a header of its own. The checks below expect the whole
    // X-Bad header to be gone, not just the part after the line break.
    r.headers = {{"X-One", "1"}, {"X-Bad", "a\r\nX-Injected: 1"}};
    net::BlockingResponse out;
    ASSERT_TRUE(net::PerformBlocking(r, out));
    auto seen = sim->Requests("/echo");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].query, "a=1&b=2");
    EXPECT_EQ(seen[0].body, "x=1");
    EXPECT_EQ(seen[0].Header("Content-Length"), "3");
    // libcurl would label a POST as form data by itself; the request named no type, so none may
    // arrive.
    EXPECT_FALSE(seen[0].HasHeader("Content-Type"));
    EXPECT_EQ(seen[0].Header("User-Agent"), "TavLinClient");
    EXPECT_EQ(seen[0].Header("X-One"), "1");
    EXPECT_FALSE(seen[0].HasHeader("X-Bad"));
    EXPECT_FALSE(seen[0].HasHeader("X-Injected"));
}

TEST_F(BlockingRequestTest, RedirectsFollowedOnlyWhenAskedAndOnlyToWebSchemes) {
    std::string to = sim->BaseUrl() + "/status/200?body=landed";
    std::string redirect = sim->BaseUrl() + "/redirect?to=" + sitesim::EscapeQuery(to);
    auto kept = Get(redirect);
    EXPECT_EQ(kept.status, 302);
    EXPECT_EQ(kept.headers.Get("Location"), to);
    auto followed = Get(redirect, true);
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "landed");
    // The target is a file: address. It is not followed, and the 302 itself becomes the result.
    auto file = Get(sim->BaseUrl() + "/redirect?to=file%3A%2F%2F%2Fetc%2Fpasswd", true);
    EXPECT_EQ(file.status, 302);
    // Refused before a request is made, hence status 0.
    net::BlockingResponse ftp = Get("ftp://127.0.0.1/");
    EXPECT_EQ(ftp.status, 0);
}

TEST_F(BlockingRequestTest, CookiesAreCollectedSentAndKeptFromForeignHosts) {
    net::SetProxy(sim->ProxyUrl());
    auto set = Get(sitesim::SiteSim::Url("www", "/cookies?set=a%3D1%3B%20path%3D%2F&set=b%3D2&long=3000"));
    // Two cookies come from the set parameters and the third, 3000 characters long, from long.
    EXPECT_EQ(set.headers.GetAll("Set-Cookie").size(), 3u);
    // A different host name from the one that set the cookies: a=1 and the long one must reach it
    // as well.
    auto back = Get(sitesim::SiteSim::Url("game.www", "/cookies"));
    EXPECT_NE(back.body.find("a=1"), std::string::npos);
    EXPECT_NE(back.body.find("long=" + std::string(3000, 'x')), std::string::npos);

    // A caller's Cookie and Referer stay on the first host when a redirect leaves it.
    net::BlockingRequest r;
    r.url = sitesim::SiteSim::Url("www", "/redirect?to=" +
                                             sitesim::EscapeQuery("http://other.site.test/echo"));
    r.followRedirects = true;
    r.headers = {{"Cookie", "secret=1"}, {"Referer", "http://www.site.test/"}};
    net::BlockingResponse out;
    ASSERT_TRUE(net::PerformBlocking(r, out));
    EXPECT_EQ(out.status, 200);
    auto first = sim->Requests("/redirect");
    auto second = sim->Requests("/echo");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Searched for rather than compared, because the jar's cookies for this host stand in the same
    // header, ahead of the caller's.
    EXPECT_NE(first[0].Header("Cookie").find("secret=1"), std::string::npos);
    // No Cookie header at all, so neither the caller's cookie nor one from the jar reached the
    // other host.
    EXPECT_FALSE(second[0].HasHeader("Cookie"));
    EXPECT_FALSE(second[0].HasHeader("Referer"));
}

TEST_F(BlockingRequestTest, OneAnswersCookiesCostOneWriteOfTheJarsFile) {
    net::SetProxy(sim->ProxyUrl());
    testsupport::TempDir dir("jartest");
    ASSERT_FALSE(dir.path.empty());
    ASSERT_TRUE(net::Cookies().SetFile(dir.File("cookies")));
    // Watching starts after SetFile, so what that call may do to the directory is not counted.
    testsupport::FilesMade made(dir.path.string());
    ASSERT_TRUE(made.Watching());
    std::string query;
    // Max-Age makes these lasting cookies rather than session cookies. Each piece begins with "&",
    // and substr(1) below drops the first one.
    for (int i = 0; i < 40; ++i) query += "&set=" + sitesim::EscapeQuery("c" + std::to_string(i) + "=1; Max-Age=600");
    auto set = Get(sitesim::SiteSim::Url("www", "/cookies?" + query.substr(1)));
    EXPECT_EQ(set.headers.GetAll("Set-Cookie").size(), 40u);
    // One file for 40 cookies: PerformBlocking holds a CookieStore::Batch while it stores an
    // answer's cookies. Without it the count would show the separate writes.
    EXPECT_EQ(made.Count(), 1) << "writes of the cookie file";
    net::Cookies().SetFile("");
}

// A host of the site filled the jar's header; the caller's own cookies still go, and the
// header as a whole keeps to the cap that servers take.
TEST_F(BlockingRequestTest, TheCallersCookiesAndTheJarsShareTheHeadersCap) {
    net::SetProxy(sim->ProxyUrl());
    // The Domain attribute makes the cookies set by one host of the site go to its other hosts
    // too, so they compete for room in the request to gadget below.
    ASSERT_TRUE(sim->SetFault(sitesim::FaultSpec("/status/200").Cookies(4, "b", 2037, "Domain=.site.test; Path=/")));
    ASSERT_EQ(Get(sitesim::SiteSim::Url("evil", "/status/200")).status, 200);
    const std::string own = "t=0123456789abcdef0123456789abcdef; id=10001";
    net::BlockingRequest r;
    r.url = sitesim::SiteSim::Url("gadget", "/echo");
    r.headers = {{"Cookie", own}};
    net::BlockingResponse out;
    ASSERT_TRUE(net::PerformBlocking(r, out));
    EXPECT_EQ(out.status, 200);
    auto seen = sim->Requests("/echo");
    ASSERT_EQ(seen.size(), 1u);
    std::string header = seen[0].Header("Cookie");
    EXPECT_LE(header.size(), net::kMaxCookieHeader);
    // The leading "; " proves that at least one cookie of the jar came first, and the ending that
    // the caller's value arrived uncut. The std::min keeps the message's substr from starting
    // before a short header.
    EXPECT_TRUE(header.ends_with("; " + own)) << header.substr(header.size() - std::min<size_t>(100, header.size()));
}

TEST_F(BlockingRequestTest, StalledServerAndAbortEndTheRequest) {
    net::SetNetTimeouts({5000, 1000});
    auto stalled = Get(sim->BaseUrl() + "/hang");
    EXPECT_FALSE(stalled.complete);
    EXPECT_EQ(stalled.status, 0);
    sim->Release();

    std::atomic<bool> stop{false};
    net::BlockingRequest r;
    // At 100 bytes every 50 ms the body would take about 50 seconds, so the transfer is still
    // running when the abort comes.
    r.url = sim->BaseUrl() + "/bytes?size=100000&trickle_bytes=100&trickle_ms=50";
    int calls = 0;
    // True from the fourth call on. PerformBlocking makes the first call before the hop, so the
    // fourth comes from the progress callback, inside the transfer.
    r.isAborted = [&] { return ++calls > 3 || stop.load(); };
    net::BlockingResponse out;
    EXPECT_FALSE(net::PerformBlocking(r, out));
    EXPECT_TRUE(out.aborted);
    EXPECT_LT(out.body.size(), 100000u);
}

// Endless, huge and trickling bodies end as failures once they pass the cap or the time-out,
// with no more than the cap kept.
TEST_F(BlockingRequestTest, BodyCapAndTotalTimeOutEndHostileAnswers) {
    // The huge body, 50 << 20 or 52428800 bytes, is 800 times this cap.
    constexpr size_t kCap = 64 * 1024;
    struct Case {
        const char* name;
        sitesim::FaultSpec fault;
        bool tooLarge;
    } cases[] = {
        {"endless", sitesim::FaultSpec("/echo").Body("<app/>").Endless(), true},
        {"endless, no length", sitesim::FaultSpec("/echo").Body("<app/>").Endless().NoLength(), true},
        {"huge", sitesim::FaultSpec("/echo").Body("<app/>").RepeatTo(50 << 20), true},
        {"slow", sitesim::FaultSpec("/echo").Body("x").RepeatTo(1000).Trickle(2, 200), false},
        {"endless redirect", sitesim::FaultSpec("/echo").Status(302).Location("/x").Body("y").Endless(), true},
        {"slow redirects", sitesim::FaultSpec("/echo").Status(302).Location("/echo").DelayMs(400), false},
    };
    // In "slow redirects" each answer waits 400 ms, so the 1500 ms run out during the fourth hop,
    // long before the redirect limit. In "endless redirect" the cap has to stop the body of the
    // redirect answer itself, before it can be followed.
    for (Case& c : cases) {
        ASSERT_TRUE(sim->SetFault(c.fault)) << c.name;
        net::BlockingRequest r;
        r.url = sim->BaseUrl() + "/echo";
        r.followRedirects = true;
        r.maxBodyBytes = kCap;
        r.totalTimeoutMs = 1500;
        net::BlockingResponse out;
        EXPECT_FALSE(net::PerformBlocking(r, out)) << c.name;
        EXPECT_FALSE(out.complete) << c.name;
        EXPECT_EQ(out.tooLarge, c.tooLarge) << c.name;
        EXPECT_LE(out.body.size(), kCap) << c.name;
        EXPECT_FALSE(out.error.empty()) << c.name;
    }
    sim->ClearFaults();
    net::BlockingRequest fits;
    // Exactly 64 * 1024 bytes: a body that just fills the cap passes, because only a longer one is
    // refused.
    fits.url = sim->BaseUrl() + "/bytes?size=65536";
    fits.maxBodyBytes = kCap;
    net::BlockingResponse whole;
    EXPECT_TRUE(net::PerformBlocking(fits, whole));
    EXPECT_EQ(whole.body.size(), kCap);
}

// A low-speed floor in place of a whole-exchange time: a link that keeps 10 kB/s gets its whole
// answer however long it takes, one that keeps 200 bytes/s is cut, whatever its size. The floor
// is 2 kB/s over 1 s here.
TEST_F(BlockingRequestTest, LowSpeedLimitCutsATrickleAndLetsASlowLinkFinish) {
    // The first case sends 1000 bytes every 100 ms, 10000 a second, and needs 3 s for its 30000
    // bytes. The second manages 200 a second and would need 150 s.
    struct Case {
        const char* name;
        const char* query;
        bool complete;
    } cases[] = {
        {"slow but steady, 3 s", "/bytes?size=30000&trickle_bytes=1000&trickle_ms=100", true},
        {"trickle", "/bytes?size=30000&trickle_bytes=100&trickle_ms=500", false},
    };
    for (const Case& c : cases) {
        net::BlockingRequest r;
        r.url = sim->BaseUrl() + c.query;
        // Above the 30000 bytes of both answers, so the cap can't be what ends the trickle. No
        // total time-out is set either.
        r.maxBodyBytes = 64 * 1024;
        r.lowSpeedBytesPerSecond = 2000;
        r.lowSpeedSeconds = 1;
        net::BlockingResponse out;
        EXPECT_EQ(net::PerformBlocking(r, out), c.complete) << c.name << ": " << out.error;
        EXPECT_EQ(out.complete, c.complete) << c.name;
        if (c.complete) EXPECT_EQ(out.body.size(), 30000u) << c.name;
        else EXPECT_LT(out.body.size(), 30000u) << c.name;
    }
}

}  // namespace
