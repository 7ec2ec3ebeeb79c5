/*
 * Checks how response texts are split, how a record carries its address, and what Take and
 * StoreRecords do with the process-wide cookie store. The fixture empties that store around each
 * test, and the tests compare both the recipients' indexes and the Cookie header the store would
 * then give.
 */
#include "lobby/browser/CookieRelay.h"
#include <gtest/gtest.h>
#include "net/cookie/CookieStore.h"
#include "tests/support/FilesMade.h"
#include "tests/support/TempDir.h"
#include "tlbrowser/protocol/CookieRecord.h"

namespace lobby {
namespace {

TEST(CookieRelay, OneResponsesCookiesApart) {
    using V = std::vector<std::string>;
    EXPECT_EQ(CookieRelay::SplitResponseCookies("a=1; path=/\r\n b=2\r\n "), (V{"a=1; path=/", "b=2"}));
    EXPECT_EQ(CookieRelay::SplitResponseCookies("c=3\r\n"), V{"c=3"});
    EXPECT_EQ(CookieRelay::SplitResponseCookies(""), V{});
    // Empty values between line ends are dropped, and a last value needs no line end.
    EXPECT_EQ(CookieRelay::SplitResponseCookies("\r\n \r\n d=4"), V{"d=4"});
}

TEST(CookieRelay, RecordsCarryTheirAddressAfterANul) {
    std::string record = tlb::JoinCookieRecord("a=1\r\n ", "http://g.site.test/x");
    // The length is given because a literal alone would end at the NUL: 6 characters of text, the
    // NUL and 20 of address make 27.
    EXPECT_EQ(record, std::string("a=1\r\n \0http://g.site.test/x", 27));
    EXPECT_STREQ(record.c_str(), "a=1\r\n ");  // what a reader of the text alone sees
    tlb::CookieRecord r = tlb::SplitCookieRecord(record);
    EXPECT_EQ(r.text, "a=1\r\n ");
    EXPECT_EQ(r.url, "http://g.site.test/x");
    r = tlb::SplitCookieRecord("b=2");
    EXPECT_EQ(r.text, "b=2");
    EXPECT_EQ(r.url, "");
    EXPECT_EQ(tlb::JoinCookieRecord("b=2", ""), "b=2");
}

class CookieRelayTake : public ::testing::Test {
protected:
    // The store is shared by the whole process, so cookies left by one test would change the
    // headers and counts of the next.
    void SetUp() override { net::Cookies().Clear(); }
    void TearDown() override { net::Cookies().Clear(); }
    // A response report as the host sends it.
    static std::string Report(const std::string& value, const std::string& url) {
        return tlb::JoinCookieRecord(value + "\r\n ", url);
    }
    // Recipients are indexes into this list: 0 and 1 lie under site.test, 2 is foreign, and 3 has
    // no address and so is never reached.
    const std::vector<std::string> pages = {"http://www.site.test/", "http://g.site.test/play", "http://ads.evil.test/",
                                            ""};
};

// A response may not set a cookie for a domain its own address is outside of. The refusal must
// hold whether the address comes from the record or from the reporting page.
TEST_F(CookieRelayTake, AForeignPageCannotPlantASiteCookie) {
    net::Cookies().SetCookieText("http://www.site.test/", "t=ticket; Domain=.site.test");
    // An advertisement's response, and the same without its address from a page on its host.
    EXPECT_TRUE(CookieRelay::Take(Report("t=evil; Domain=.site.test", "http://ads.evil.test/x"), "", pages).empty());
    EXPECT_TRUE(CookieRelay::Take("t=evil; Domain=.site.test\r\n ", "http://ads.evil.test/", pages).empty());
    // A report from nowhere known is kept nowhere.
    EXPECT_TRUE(CookieRelay::Take("t=evil; Domain=.site.test\r\n ", "", pages).empty());
    EXPECT_EQ(net::Cookies().GetCookieHeader("http://www.site.test/"), "t=ticket");
}

TEST_F(CookieRelayTake, AHostOnlyCookieGoesToItsHostAlone) {
    net::Cookies().SetCookieText("http://www.site.test/", "t=ticket; Domain=.site.test");
    // The record's own address wins over the page's: the page is on www, yet the cookie belongs to
    // g and goes to index 1 alone.
    auto d = CookieRelay::Take(Report("t=game", "http://g.site.test/101/"), "http://www.site.test/", pages);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].record, tlb::JoinCookieRecord("t=game", "http://g.site.test/101/"));
    EXPECT_EQ(d[0].recipients, std::vector<size_t>{1});
    // The main site's cookie of the same name stays; the game host gets both.
    EXPECT_EQ(net::Cookies().GetCookieHeader("http://www.site.test/"), "t=ticket");
    EXPECT_EQ(net::Cookies().GetCookieHeader("http://g.site.test/101/"), "t=game; t=ticket");  // the longer path first
}

TEST_F(CookieRelayTake, ADomainCookieGoesToEveryPageUnderItsDomain) {
    auto d = CookieRelay::Take(Report("s=1; Domain=.site.test", "http://www.site.test/login") + "", "", pages);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].recipients, (std::vector<size_t>{0, 1}));
    // A deletion goes where the cookie went.
    d = CookieRelay::Take(Report("s=; Domain=.site.test; Max-Age=0", "http://www.site.test/logout"), "", pages);
    // The deletion must count as a taken cookie and yield a delivery, or the other hosts would
    // keep a cookie the store no longer has.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].recipients, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(net::Cookies().GetCookieHeader("http://www.site.test/"), "");
}

TEST_F(CookieRelayTake, OneReportsCookiesCostOneWriteOfTheFile) {
    testsupport::TempDir dir("relaytest");
    ASSERT_FALSE(dir.path.empty());
    ASSERT_TRUE(net::Cookies().SetFile(dir.File("cookies")));
    net::Cookies().SetCookieText("http://www.site.test/", "t=ticket; Domain=.site.test; Max-Age=600");
    // Made after the ticket is stored, so that the ticket's own write is not counted.
    testsupport::FilesMade made(dir.path.string());
    ASSERT_TRUE(made.Watching());
    std::string text;
    for (int i = 0; i < 300; ++i) text += "e" + std::to_string(i) + "=1; Max-Age=600\r\n ";
    // All 300 values are accepted and reported, even though the store keeps no more than its limit
    // for one site.
    EXPECT_EQ(CookieRelay::Take(tlb::JoinCookieRecord(text, "http://evil.example/x.png"), "", pages).size(), 300u);
    EXPECT_EQ(made.Count(), 1) << "writes of the cookie file";
    // A second store reads the file back, so the checks are on what was written and not on what
    // the first store holds in memory.
    net::CookieStore again;
    ASSERT_TRUE(again.SetFile(dir.File("cookies")));
    EXPECT_EQ(again.GetCookieHeader("http://www.site.test/"), "t=ticket");
    // The one is the ticket: the flood from another site pushes out only cookies of its own site.
    EXPECT_EQ(again.GetAll().size(), 1 + net::kMaxCookiesPerSite);
    net::Cookies().SetFile("");
}

TEST_F(CookieRelayTake, ANewHostGetsEveryCookieUnderItsOwnAddress) {
    net::Cookies().SetCookieText("http://www.site.test/", "t=ticket; Domain=.site.test; HttpOnly");
    net::Cookies().SetCookieText("http://g.site.test/101/x", "k=1; Max-Age=60");
    std::vector<std::string> records = CookieRelay::StoreRecords();
    ASSERT_EQ(records.size(), 2u);
    tlb::CookieRecord site = tlb::SplitCookieRecord(records[0]), game = tlb::SplitCookieRecord(records[1]);
    EXPECT_EQ(site.text, "t=ticket; Path=/; Domain=site.test; HttpOnly");
    // A domain cookie's address is built from its domain, without the leading dot, and not from
    // the www host that set it.
    EXPECT_EQ(site.url, "http://site.test/");
    // The first 24 characters end with "Expires="; the time after it depends on when the test
    // runs, so it is not compared.
    EXPECT_EQ(game.text.substr(0, 24), "k=1; Path=/101; Expires=");
    EXPECT_EQ(game.url, "http://g.site.test/101");
}

}  // namespace
}  // namespace lobby
