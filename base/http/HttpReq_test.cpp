#include "base/http/HttpReq.h"
#include <gtest/gtest.h>
#include "net/cookie/CookieStore.h"
#include "net/http/NetSettings.h"
#include "tests/support/FileText.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/TempDir.h"

namespace {

class HttpReqTest : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        net::Cookies().Clear();
    }
};

TEST_F(HttpReqTest, RefusesOtherSchemesAndOverlongPaths) {
    for (std::string url : {std::string("ftp://127.0.0.1/x"), std::string("HTTP://127.0.0.1/"),
                            Url("/echo?" + std::string(300, 'q'))}) {
        qvbase::HttpReq r;
        r.SetUrl(url.c_str());
        r.Send();
        EXPECT_EQ(r.GetStatusCode(), 0) << url;
    }
    EXPECT_EQ(sim->Hits("/echo"), 0);
}

TEST_F(HttpReqTest, SendsTheFilteredHeadersVerbBodyAndQuery) {
    qvbase::HttpReq r;
    r.SetUrl(Url("/echo?x=1").c_str());
    r.SetVerb("POST");
    r.SetPostData("abc");
    r.SetHeader("Content-Type", "text/plain");
    r.SetHeader("Cookie", "k=v");
    r.SetHeader("Bad\x80Name", "1");
    r.SetHeader("Quo\"te", "1");
    r.SetHeader("X-Split", "a\r\nX-Injected: 1");
    r.Send();
    EXPECT_EQ(r.GetStatusCode(), 200);
    auto seen = sim->Requests("/echo");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].query, "x=1");
    EXPECT_EQ(seen[0].body, "abc");
    EXPECT_EQ(seen[0].Header("Content-Type"), "text/plain");
    EXPECT_EQ(seen[0].Header("Cookie"), "k=v");
    EXPECT_EQ(seen[0].Header("User-Agent"), "TavLinClient");
    EXPECT_EQ(seen[0].headers.size(), 5u);  // Host, Content-Length, Content-Type, Cookie, User-Agent
    EXPECT_FALSE(seen[0].HasHeader("X-Injected"));

    qvbase::HttpReq get;
    get.SetUrl(Url("/echo").c_str());
    get.Send();
    EXPECT_EQ(sim->Requests("/echo").back().method, "GET");
}

TEST_F(HttpReqTest, RedirectLocationAndEverySetCookie) {
    qvbase::HttpReq r;
    r.SetUrl(Url("/status/302?location=http%3A%2F%2Fwww.site.test%2Fnext").c_str());
    r.Send();
    EXPECT_EQ(r.GetStatusCode(), 302);
    EXPECT_EQ(r.QueryHeader(qvbase::HTTP_QUERY_LOCATION), "http://www.site.test/next");

    qvbase::HttpReq c;
    c.SetUrl(Url("/cookies?set=t%3DT1&set=id%3D42&long=600").c_str());
    c.Send();
    EXPECT_EQ(c.QueryHeader(qvbase::HTTP_QUERY_SET_COOKIE), "t=T1;id=42;long=" + std::string(600, 'x') + "; Path=/");
    EXPECT_NE(net::Cookies().GetCookieHeader(Url("/")).find("id=42"), std::string::npos);
}

TEST_F(HttpReqTest, ReadBodyReportsWholeBodies) {
    struct Case { const char* path; size_t size; bool whole; } cases[] = {
        {"/bytes?size=10", 10, true},
        {"/bytes?size=70000&chunked=1", 70000, true},
        {"/bytes?size=1000&cut_after=100", 100, false},
    };
    for (const Case& c : cases) {
        qvbase::HttpReq r;
        r.SetUrl(Url(c.path).c_str());
        r.Send();
        EXPECT_EQ(r.ReadBody(), c.whole) << c.path;
        EXPECT_EQ(r.GetResponseBody().size(), c.size) << c.path;
    }
    // Sent again, a failed exchange leaves no body of the earlier one behind.
    qvbase::HttpReq again;
    again.SetUrl(Url("/bytes?size=10").c_str());
    again.Send();
    ASSERT_TRUE(again.ReadBody());
    again.SetUrl("ftp://127.0.0.1/x");
    again.Send();
    EXPECT_EQ(again.GetStatusCode(), 0);
    EXPECT_FALSE(again.ReadBody());
    EXPECT_EQ(again.GetResponseBody(), "");
}

TEST_F(HttpReqTest, DownloadsFailCleanlyAndReplaceOnlyWhenComplete) {
    std::string out = "old";
    EXPECT_FALSE(qvbase::DownloadToString(Url("/status/404"), out, 0));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(qvbase::DownloadToString(Url("/bytes?size=1000&cut_after=10"), out, 0));
    ASSERT_TRUE(qvbase::DownloadToString(Url("/bytes?size=3"), out, 0));
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(sim->Requests("/bytes").back().Header("Cache-Control"), "no-cache");
    EXPECT_FALSE(sim->Requests("/bytes").back().HasHeader("User-Agent"));

    testsupport::TempDir dir("download");
    ASSERT_FALSE(dir.path.empty());
    std::string target = dir.File("package.zip");
    testsupport::WriteText(target, "previous");
    EXPECT_FALSE(qvbase::DownloadToFile(Url("/status/500"), target, 0));
    EXPECT_EQ(testsupport::ReadText(target), "previous");
    ASSERT_TRUE(qvbase::DownloadToFile(Url("/bytes?size=5"), target, 0));
    EXPECT_EQ(testsupport::ReadText(target), "abcde");
    sim->Clear();
    EXPECT_FALSE(qvbase::DownloadToFile(Url("/bytes?size=5"), "/proc/no-such-folder/f", 0));
    EXPECT_EQ(sim->Hits("/bytes"), 0);
}

// Endless, huge and trickling answers fail as a whole, like a broken connection: no status, and
// never more body than the cap.
TEST_F(HttpReqTest, CappedAndTimedOutAnswersFail) {
    constexpr qvbase::RequestLimits kLimits{64 * 1024, {1000, 1}};
    struct Case {
        const char* name;
        sitesim::FaultSpec fault;
    } cases[] = {
        {"endless", sitesim::FaultSpec("/echo").Body("<app/>").Endless()},
        {"huge", sitesim::FaultSpec("/echo").Body("<app/>").RepeatTo(50 << 20)},
        {"slow", sitesim::FaultSpec("/echo").Body("x").RepeatTo(1000).Trickle(2, 200)},
    };
    for (Case& c : cases) {
        ASSERT_TRUE(sim->SetFault(c.fault)) << c.name;
        qvbase::HttpReq r;
        r.SetUrl(Url("/echo").c_str());
        r.SetLimits(kLimits);
        r.Send();
        EXPECT_EQ(r.GetStatusCode(), 0) << c.name;
        EXPECT_FALSE(r.ReadBody()) << c.name;
        EXPECT_LE(r.GetResponseBody().size(), kLimits.maxBodyBytes) << c.name;
        std::string out = "old";
        EXPECT_FALSE(qvbase::DownloadToString(Url("/echo"), out, 0, kLimits)) << c.name;
        EXPECT_EQ(out, "") << c.name;
    }
}

// The request kinds' limits end a trickle, not a slow link: an answer of 30 kB at 10 kB/s
// arrives whole through both blocking paths under a floor of 2 kB/s over 1 s.
TEST_F(HttpReqTest, SlowButSteadyAnswersArriveWhole) {
    constexpr qvbase::RequestLimits kLimits{64 * 1024, {2000, 1}};
    const std::string url = Url("/bytes?size=30000&trickle_bytes=1000&trickle_ms=100");
    qvbase::HttpReq r;
    r.SetUrl(url.c_str());
    r.SetLimits(kLimits);
    r.Send();
    EXPECT_EQ(r.GetStatusCode(), 200);
    EXPECT_TRUE(r.ReadBody());
    EXPECT_EQ(r.GetResponseBody().size(), 30000u);
    std::string out;
    EXPECT_TRUE(qvbase::DownloadToString(url, out, 0, kLimits));
    EXPECT_EQ(out.size(), 30000u);
}

}  // namespace
