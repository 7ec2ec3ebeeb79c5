/*
 * Checks the profile page's parsing and its download. The first three tests feed hand-built pages
 * straight to Parse and need no network. The fixture's tests send real requests to a simulated
 * site, with a pump that drives the worker and the clock, and watch the signals, the retries and
 * the requests the site received.
 */
#include "lobby/profile/Userdownload.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/http/HttpReq.h"
#include "net/cookie/CookieStore.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/WorkerPump.h"

namespace lobby {
namespace {

std::string Page(const std::string& body) { return "<html><head/><body>" + body + "</body></html>"; }

// The attribute names in the pages vary on purpose (class, x, a), since only the position and
// value of an attribute count.
TEST(Userdownload, PageFieldsByTheFirstAttributeValue) {
    struct Case {
        const char* what;
        std::string page;
        std::string name, head, bigHead;
        int64_t time;
    } cases[] = {
        {"all fields", Page("<span class='name'>星辰</span><span x='time'>1700000000</span>"
                            "<img a='head' src='http://img.site.test/h.png'/>"),
         "星辰", "http://img.site.test/h.png", "http://img.site.test/h.png", 1700000000},
        {"headurl after head", Page("<img a='head' b='http://h/1'/><img a='headurl' b='https://h/2'/>"), "",
         "http://h/1", "https://h/2", 0},
        {"head after headurl", Page("<img a='headurl' b='https://h/2'/><img a='head' b='http://h/1'/>"), "",
         "http://h/1", "http://h/1", 0},
        {"second attribute named name", Page("<span a='other' b='name'>x</span>"), "", "", "", 0},
        {"head without a second attribute", Page("<img a='head'/>"), "", "", "", 0},
        {"leading digits", Page("<span a='time'>12ab</span>"), "", "", "", 12},
        {"no digits", Page("<span a='time'>abc</span>"), "", "", "", 0},
        {"beyond 2038: the largest int32", Page("<span a='time'>4102444800</span>"), "", "", "", INT32_MAX},
        {"below int32", Page("<span a='time'>-4102444800</span>"), "", "", "", INT32_MIN},
        {"outside body", "<html><span a='name'>x</span><body><div><span a='name'>y</span></div></body></html>", "",
         "", "", 0},
        {"text with markup", Page("<span a='name'>a<b>b</b></span>"), "", "", "", 0},
    };
    for (const Case& c : cases) {
        // A new object for each case, so an expected empty string or 0 means the page set nothing.
        Userdownload user{SiteMap()};
        EXPECT_TRUE(user.Parse(c.page)) << c.what;
        EXPECT_EQ(user.name, c.name) << c.what;
        EXPECT_EQ(user.headUrl, c.head) << c.what;
        EXPECT_EQ(user.bigHeadUrl, c.bigHead) << c.what;
        EXPECT_EQ(user.serverTime, c.time) << c.what;
    }
}

// The two texts reach the limit in different places: the first is clamped while it is read, while
// 2147483600 fits and passes INT32_MAX only when the hour's 3600 seconds are added.
TEST(Userdownload, TheServiceClockStaysWithinInt32) {
    kit::dword now = 5000;
    kit::SetTimeCallbackClock([&] { return now; });
    for (const char* text : {"9223372036854775807", "2147483600"}) {
        Userdownload user{SiteMap()};
        ASSERT_TRUE(user.Parse(Page(std::string("<span a='time'>") + text + "</span>")));
        now += 3600 * 1000;
        EXPECT_EQ(user.ServiceTimeNow(), INT32_MAX) << text;
    }
    // The clock function refers to the local variable now, so it is taken out before that variable
    // goes away.
    kit::SetTimeCallbackClock(nullptr);
}

TEST(Userdownload, UnfitFieldsAndBrokenPagesChangeNothing) {
    Userdownload user{SiteMap()};
    // Gives each field a known value that the pages below must leave alone.
    ASSERT_TRUE(user.Parse(Page("<span a='name'>Alice</span><img a='head' b='http://h/1'/><span a='time'>5</span>")));
    const std::string pages[] = {
        Page("<span a='name'>Eve&#10;Mallory</span>"),
        Page("<img a='head' b='javascript:alert(1)'/><img a='headurl' b='file:///etc/passwd'/>"),
        Page("<img a='head' b='http://h/a b'/>"),
        Page("<span a='name'>ok</span"),
        "<html><body><span a='name'>&nbsp;</span></body></html>",
    };
    // The same object reads the pages in turn, so a change made by one of them shows in the checks
    // after the loop. The results are not checked here, because a well-formed page with an unfit
    // field still counts as parsed.
    for (const std::string& page : pages) user.Parse(page);
    EXPECT_EQ(user.name, "Alice");
    EXPECT_EQ(user.headUrl, "http://h/1");
    EXPECT_EQ(user.bigHeadUrl, "http://h/1");
    EXPECT_EQ(user.serverTime, 5);
    EXPECT_FALSE(user.Parse("not xml"));
}

// Gives each test a simulated site, a worker pump and a cookie jar holding the session of user
// 10001.
class ProfileDownload : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        // A fatal failure in the base's SetUp only returns from that function; the wrapper stops
        // this one too, before sim is used.
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sim->ClearFaults();
        net::Cookies().Clear();
        pump = std::make_unique<testsupport::WorkerPump>(sim->ProxyUrl());
        // The site issues the session's cookies, and they go into the jar because the profile
        // request carries no user id of its own.
        std::string cookies = sim->ProxyGet("gadget", "/__gameservice/session?uid=10001").body;
        ASSERT_TRUE(qvbase::SetCookie("http://site.test/", "", cookies));
    }
    void TearDown() override { pump.reset(); }

    // Counts the signals. As a fixture member it outlives the objects a test connects to it.
    struct Signals : sigslot::has_slots<> {
        int done = 0, failed = 0;
        void OnDone() { ++done; }
        void OnFailed() { ++failed; }
    } signals;
    std::unique_ptr<testsupport::WorkerPump> pump;
};

TEST_F(ProfileDownload, TheSessionUsersFieldsAndTheServiceClock) {
    sim->SetFault(sitesim::FaultSpec("/login.do").Status(502).Times(1));
    Userdownload user{SiteMap()};
    user.SignalDone.connect(&signals, &Signals::OnDone);
    user.Request();
    ASSERT_TRUE(pump->Until([&] { return signals.done > 0; }));
    // One hit for the 502 and one for the retry that succeeded.
    EXPECT_EQ(sim->Hits("/login.do"), 2);
    EXPECT_EQ(user.name, "alice");
    EXPECT_EQ(user.headUrl, "http://img.site.test/heads/11.png");
    EXPECT_EQ(user.bigHeadUrl, "http://img.site.test/heads/12.png");
    EXPECT_GT(user.serverTime, 1600000000);
    EXPECT_EQ(user.serverTimeTick, pump->now);
    const int64_t at = user.serverTime;
    // 61500 ms are 61 whole seconds; the half second is dropped.
    pump->Step(61500);
    EXPECT_EQ(user.ServiceTimeNow(), at + 61);
    auto seen = sim->Requests("/login.do");
    EXPECT_EQ(seen.back().method, "GET");
    EXPECT_EQ(seen.back().Cookie("id"), "10001");
}

TEST_F(ProfileDownload, FailsAfterThreeRetriesAndDeletionDropsARetry) {
    // Without a Times limit the fault answers every attempt.
    sim->SetFault(sitesim::FaultSpec("/login.do").Status(500));
    Userdownload user{SiteMap()};
    user.SignalFailed.connect(&signals, &Signals::OnFailed);
    user.Request();
    ASSERT_TRUE(pump->Until([&] { return signals.failed > 0; }));
    // The first request and three retries.
    EXPECT_EQ(sim->Hits("/login.do"), 4);

    // Starts the hit count over for the second half.
    sim->Clear();
    auto pending = std::make_unique<Userdownload>(SiteMap());
    pending->Request();
    // Waits for the moment when the first attempt has failed and its retry is still to come.
    ASSERT_TRUE(pump->Until([&] { return pending->retries == 1; }));
    pending.reset();
    // Gives the dropped retry time to run; the count staying at 1 shows that it was never sent.
    pump->Step(10);
    EXPECT_EQ(sim->Hits("/login.do"), 1);
}

}  // namespace
}  // namespace lobby
