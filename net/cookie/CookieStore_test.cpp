/*
 * Checks the cookie jar through its public interface alone, with a few URL cases at the end. Each
 * case builds its own CookieStore, feeds it Set-Cookie texts and compares the Cookie header or the
 * GetAll list it gives back, so no test touches the process-wide jar. Where expiry must be exact
 * the test sets a clock before storing anything. What reached the disk is checked by loading the
 * same path into a second jar, and the CookieFile fixture gives such tests a folder of their own.
 */
#include "net/cookie/CookieStore.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <tuple>
#include "net/cookie/Url.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace {

// The header order is part of the check: the longer path goes first, then the older cookie, so
// /app/run gets t before id although id was stored first. "/app" covers "/app/run" but not
// "/apple", so a path matches at a "/" boundary and not as a bare prefix. In the same way
// "notsite.test" ends in the cookie's domain without a dot before it and gets nothing.
TEST(CookieStore, SendsCookiesToTheirHostSubHostsPathsAndSchemes) {
    net::CookieStore jar;
    ASSERT_TRUE(jar.SetCookie("http://site.test/", "id", "5"));
    ASSERT_TRUE(jar.SetCookie("http://site.test/", "t", "abc; path=/app"));
    ASSERT_TRUE(jar.SetCookieText("https://site.test/", "s=1; Secure; path=/"));
    struct Case { const char* url; const char* header; } cases[] = {
        {"http://site.test/", "id=5"},
        {"http://game.site.test/x", "id=5"},
        {"http://site.test/app/run?x=1", "t=abc; id=5"},
        {"http://site.test/apple", "id=5"},
        {"https://site.test/", "id=5; s=1"},
        {"http://notsite.test/", ""},
        {"http://site.test.evil/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(jar.GetCookieHeader(c.url), c.header) << c.url;
}

// The leading dot of ".site.test" is ignored. "other.test" is refused because it does not cover
// the sending host, and "test" although it does, being a public suffix.
TEST(CookieStore, DomainAttributeMustCoverTheHost) {
    net::CookieStore jar;
    EXPECT_TRUE(jar.SetCookieText("http://a.site.test/", "d=1; domain=.site.test"));
    EXPECT_FALSE(jar.SetCookieText("http://a.site.test/", "e=1; domain=other.test"));
    EXPECT_FALSE(jar.SetCookieText("http://a.site.test/", "f=1; domain=test"));
    EXPECT_EQ(jar.GetCookieHeader("http://b.site.test/"), "d=1");
}

TEST(CookieStore, JoinedSetCookieTextStoresEveryCookie) {
    net::CookieStore jar;
    // With an empty name the value is taken as a whole Set-Cookie text. "id" is no attribute name,
    // so it ends the attributes of t and starts a second cookie.
    EXPECT_TRUE(jar.SetCookie("http://site.test/login", "", "t=T1; path=/; HttpOnly;id=42; path=/"));
    EXPECT_EQ(jar.GetCookieHeader("http://site.test/"), "t=T1; id=42");
}

TEST(CookieStore, KeepsLongValuesUpToTheBrowsersLimitAndRefusesLineBreaks) {
    net::CookieStore jar;
    // 4093 bytes of value and the 3 of "big" make exactly 4096, the most that is accepted; under
    // the 6-byte name "bigger" the same value comes to 4099 and is refused.
    std::string big(4096 - 3, 'x');  // name and value together: 4096 bytes
    EXPECT_TRUE(jar.SetCookie("http://site.test/", "big", big));
    EXPECT_FALSE(jar.SetCookie("http://site.test/", "bigger", big));
    EXPECT_FALSE(jar.SetCookieText("http://site.test/", "huge=" + std::string(5000, 'y')));
    EXPECT_FALSE(jar.SetCookie("http://site.test/", "bad", "a\r\nX-Evil: 1"));
    EXPECT_EQ(jar.GetCookieHeader("http://site.test/"), "big=" + big);
}

TEST(CookieStore, NoCookieCoversAPublicSuffix) {
    struct Case { const char* from; const char* text; const char* sentTo; const char* notSentTo; } cases[] = {
        {"http://www.example.co.uk/", "a=1; Domain=co.uk", nullptr, "http://www.other.co.uk/"},
        {"http://www.example.co.uk/", "a=1; Domain=.co.uk", nullptr, "http://co.uk/"},
        {"http://evil.github.io/", "a=1; Domain=github.io", nullptr, "http://victim.github.io/"},
        {"http://a.b.s3.amazonaws.com/", "a=1; Domain=s3.amazonaws.com", nullptr, "http://c.s3.amazonaws.com/"},
        {"http://www.example.co.uk/", "a=1; Domain=example.co.uk", "http://shop.example.co.uk/", "http://www.other.co.uk/"},
        {"http://www.site.test/", "a=1; Domain=.site.test", "http://g.site.test/", "http://other.test/"},
        {"http://www.site.test/", "a=1; Domain=test", nullptr, "http://other.test/"},
        // A suffix's own host may set a cookie for itself alone.
        {"http://github.io/", "a=1; Domain=github.io", "http://github.io/", "http://victim.github.io/"},
    };
    // A null sentTo means that the cookie must be refused, so the return value is compared with
    // whether sentTo is set. The jar is new for every row since all rows use the name a, and a
    // cookie left from one row could satisfy or spoil the next.
    for (const Case& c : cases) {
        net::CookieStore jar;
        EXPECT_EQ(jar.SetCookieText(c.from, c.text), c.sentTo != nullptr) << c.from << " " << c.text;
        if (c.sentTo) {
            EXPECT_EQ(jar.GetCookieHeader(c.sentTo), "a=1") << c.text;
        }
        EXPECT_EQ(jar.GetCookieHeader(c.notSentTo), "") << c.from << " " << c.text;
    }
}

TEST(CookieStore, ExpiryReplacesAndDeletes) {
    net::CookieStore jar;
    int64_t now = 1'000'000;
    // The clock captures now by reference, so raising the variable later moves the jar's time
    // without sleeping.
    jar.SetClock([&] { return now; });
    jar.SetCookieText("http://site.test/", "a=1; max-age=10");
    // Ten seconds after the epoch is long before the clock's 1,000,000, so b is expired on arrival
    // and never shows up.
    jar.SetCookieText("http://site.test/", "b=1; expires=Thu, 01 Jan 1970 00:00:10 GMT");
    EXPECT_EQ(jar.GetCookieHeader("http://site.test/"), "a=1");
    jar.SetCookieText("http://site.test/", "a=2; max-age=10");
    EXPECT_EQ(jar.GetCookieHeader("http://site.test/"), "a=2");
    // a=2 was stored at 1,000,000 with ten seconds to live, so it ends at 1,000,010; the clock now
    // reads 1,000,011.
    now += 11;
    EXPECT_EQ(jar.GetCookieHeader("http://site.test/"), "");
    jar.SetCookieText("http://site.test/", "c=1");
    jar.SetCookieText("http://site.test/", "c=; max-age=0");
    EXPECT_EQ(jar.GetCookieHeader("http://site.test/"), "");
}

TEST(CookieStore, ExpiryExtremesAreClampedNeverOverflowed) {
    constexpr int64_t kNow = 1'700'000'000, kLatest = 253402300799;  // the end of the year 9999
    // kGone is a marker of this table only and means that no cookie may remain. kSession is the
    // real value of Cookie::expires for a session cookie. The two must stay apart: an Expires of
    // exactly the epoch also works out as 0 seconds, yet it has to delete the cookie and not turn
    // it into a session cookie.
    constexpr int64_t kGone = -1, kSession = 0;
    struct Case { const char* attributes; int64_t expires; } cases[] = {
        {"Max-Age=99999999999999999999", kLatest},
        {"Max-Age=9223372036854775807", kLatest},
        {"Max-Age=253402300799", kLatest},
        {"Max-Age=10", kNow + 10},
        {"Max-Age=0", kGone},
        {"Max-Age=-1", kGone},
        {"Max-Age=-99999999999999999999", kGone},
        {"Max-Age=ten", kSession},
        {"Max-Age=", kSession},
        {"Expires=Fri, 31 Dec 9999 23:59:59 GMT", kLatest},
        {"Expires=Tue, 19 Jan 2038 03:14:08 GMT", 2147483648},
        {"Expires=Sun, 01 Jan 2090 00:00:00 GMT", 3786912000},
        {"Expires=Mon, 01 Jan 1601 00:00:00 GMT", kGone},
        {"Expires=Thu, 01 Jan 1970 00:00:00 GMT", kGone},
        {"Expires=Wed, 32 Dec 2040 99:99:99 GMT", kSession},
        {"Expires=soon", kSession},
        {"Expires=Fri, 31 Dec 9999 23:59:59 GMT; Max-Age=10", kNow + 10},
        {"Max-Age=99999999999999999999; Expires=Thu, 01 Jan 1970 00:00:00 GMT", kLatest},
    };
    // The rows cover numbers too long for int64_t, the largest int64_t (which would overflow once
    // the clock is added), and 253402300799, which fits but passes the limit after the addition.
    // Unreadable values leave a session cookie. The last two rows give both attributes in either
    // order, and Max-Age wins each time.
    for (const Case& c : cases) {
        net::CookieStore jar;
        jar.SetClock([] { return kNow; });
        jar.SetCookieText("http://site.test/", std::string("zz=1; ") + c.attributes);
        std::vector<net::Cookie> kept = jar.GetAll();
        if (c.expires == kGone) {
            EXPECT_TRUE(kept.empty()) << c.attributes;
            continue;
        }
        // Fatal, because the next line indexes the first element.
        ASSERT_EQ(kept.size(), 1u) << c.attributes;
        EXPECT_EQ(kept[0].expires, c.expires) << c.attributes;
    }
}

TEST(CookieStore, TakenCookiesAreToldAndWrittenBackAlike) {
    net::CookieStore jar;
    jar.SetClock([] { return int64_t{1'700'000'000}; });
    std::vector<net::Cookie> taken;
    // No Path is given, so the cookie gets the directory of the URL's path: /a/b becomes /a. The
    // second call appends to the same vector, hence two entries afterwards.
    ASSERT_TRUE(jar.SetCookieText("https://g.site.test/a/b", "h=1; Secure; HttpOnly; Max-Age=60", &taken));
    ASSERT_TRUE(jar.SetCookieText("http://g.site.test/", "d=2; Domain=site.test; Path=/x", &taken));
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(net::CookieReachesHost(taken[0], "g.site.test"));
    EXPECT_FALSE(net::CookieReachesHost(taken[0], "www.site.test"));
    EXPECT_TRUE(net::CookieReachesHost(taken[1], "www.site.test"));
    // Max-Age comes back as an absolute date: 1,700,000,000 is 22:13:20 on that day, and 60
    // seconds more give 22:14:20. Domain is written only for the second cookie, which was set with
    // that attribute.
    EXPECT_EQ(net::SetCookieTextOf(taken[0]), "h=1; Path=/a; Expires=Tue, 14 Nov 2023 22:14:20 GMT; Secure; HttpOnly");
    EXPECT_EQ(net::AddressOf(taken[0]), "https://g.site.test/a");
    EXPECT_EQ(net::SetCookieTextOf(taken[1]), "d=2; Path=/x; Domain=site.test");
    // Written back, each text sets the same cookie again.
    net::CookieStore again;
    // The same fixed time is needed here, as the text now carries an absolute date in 2023 that
    // the real clock has passed; h would be dropped as expired.
    again.SetClock([] { return int64_t{1'700'000'000}; });
    for (const net::Cookie& c : taken) ASSERT_TRUE(again.SetCookieText(net::AddressOf(c), net::SetCookieTextOf(c)));
    std::vector<net::Cookie> copy = again.GetAll();
    ASSERT_EQ(copy.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(std::tie(copy[i].name, copy[i].domain, copy[i].path, copy[i].expires, copy[i].secure, copy[i].httpOnly),
                  std::tie(taken[i].name, taken[i].domain, taken[i].path, taken[i].expires, taken[i].secure, taken[i].httpOnly));
    }
}

TEST(CookieStore, PersistentCookiesSurviveInAPrivateFile) {
    testsupport::TempDir dir("cookietest");
    ASSERT_FALSE(dir.path.empty());
    std::string path = dir.File("cookies");
    {
        net::CookieStore jar;
        ASSERT_TRUE(jar.SetFile(path));
        jar.SetCookieText("http://site.test/", "keep=1; max-age=3600; domain=site.test");
        jar.SetCookieText("http://site.test/", "session=1");
    }
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    net::CookieStore again;
    ASSERT_TRUE(again.SetFile(path));
    EXPECT_EQ(again.GetCookieHeader("http://www.site.test/"), "keep=1");
}

// A jar's file in a folder of the test's own.
class CookieFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.path.empty()); }
    // Must be declared before path, whose initialiser calls dir.File; members are initialised in
    // order of declaration.
    testsupport::TempDir dir{"cookietest"};
    const std::string path = dir.File("cookies");
};

// The site's login as the sign-in leaves it: ticket, id and grant for every host of the site.
constexpr char kLogin[] = "t=0123456789abcdef0123456789abcdef; id=10001; p=fedcba9876543210fedcba9876543210";
// Stores three session cookies from two hosts of the site. All have the path "/", so a jar sends
// them in the order they were set here, which is the text of kLogin. A failed ASSERT leaves only
// this function, not the test that called it.
void SignIn(net::CookieStore& jar) {
    ASSERT_TRUE(jar.SetCookieText("http://passport.site.test/RL_back.do",
                                  "t=0123456789abcdef0123456789abcdef; Domain=.site.test; Path=/"));
    ASSERT_TRUE(jar.SetCookieText("http://passport.site.test/RL_back.do", "id=10001; Domain=.site.test; Path=/"));
    ASSERT_TRUE(jar.SetCookieText("http://www.site.test/RL.do",
                                  "p=fedcba9876543210fedcba9876543210; Domain=.site.test; Path=/"));
}

// Counts by the registrable domain the jar recorded, so cookies of h0.evil.example and
// evil.example add up under "evil.example".
size_t CountFor(net::CookieStore& jar, const std::string& site) {
    size_t n = 0;
    for (const net::Cookie& c : jar.GetAll()) n += c.site == site;
    return n;
}

TEST_F(CookieFile, OtherSitesCookiesNeverEvictTheSites) {
    net::CookieStore jar;
    ASSERT_TRUE(jar.SetFile(path));
    SignIn(jar);
    ASSERT_TRUE(jar.SetCookieText("http://site.test/", "keep=1; Max-Age=3600"));
    // One picture from another site answers 3,000 cookies: that site keeps its newest 180.
    {
        // Holds the file back, so the 3,000 persistent cookies below cause one write when the
        // block ends.
        net::CookieStore::Batch oneAnswer(jar);
        for (int i = 0; i < 3000; ++i)
            jar.SetCookieText("http://evil.example/x.png", "e" + std::to_string(i) + "=1; Max-Age=60");
    }
    EXPECT_EQ(jar.GetCookieHeader("http://gadget.site.test/passport/verify"), std::string(kLogin) + "; keep=1");
    EXPECT_EQ(CountFor(jar, "evil.example"), net::kMaxCookiesPerSite);
    std::string evil = jar.GetCookieHeader("http://evil.example/");
    EXPECT_NE(evil.find("e2999=1"), std::string::npos);
    // Of e0 to e2999 the newest 180 are e2820 to e2999, so e2819 is the youngest one evicted. At
    // nine bytes or so each they stay far below the header cap, which therefore cannot be the
    // reason it is absent.
    EXPECT_EQ(evil.find("e2819=1"), std::string::npos) << "the oldest go first";
    // The file holds what the jar holds.
    net::CookieStore again;
    ASSERT_TRUE(again.SetFile(path));
    // Only keep has a Max-Age; the login consists of session cookies and is not in the file.
    EXPECT_EQ(again.GetCookieHeader("http://www.site.test/"), "keep=1");
    EXPECT_EQ(CountFor(again, "evil.example"), net::kMaxCookiesPerSite);
    // Its hosts share that site's share.
    for (int i = 0; i < 200; ++i)
        jar.SetCookieText("http://h" + std::to_string(i % 3) + ".evil.example/", "f" + std::to_string(i) + "=1");
    EXPECT_EQ(CountFor(jar, "evil.example"), net::kMaxCookiesPerSite);
    // Past the limit of the whole jar, the sites holding the most give way.
    for (int d = 0; d < 17; ++d)
        for (size_t i = 0; i < net::kMaxCookiesPerSite; ++i)
            jar.SetCookieText("http://evil" + std::to_string(d) + ".example/", "g" + std::to_string(i) + "=1");
    // 17 domains with 180 cookies each make 3,060, on top of the 180 of evil.example and the 4 of
    // site.test, so the total limit is passed. With only 4 cookies site.test is never the largest
    // holder and loses none.
    EXPECT_EQ(jar.GetAll().size(), net::kMaxCookies);
    EXPECT_EQ(jar.GetCookieHeader("http://gadget.site.test/passport/verify"), std::string(kLogin) + "; keep=1");
}

TEST_F(CookieFile, ABatchWritesTheFileOnceWhenItEnds) {
    net::CookieStore jar;
    ASSERT_TRUE(jar.SetFile(path));
    {
        net::CookieStore::Batch outer(jar);
        {
            net::CookieStore::Batch inner(jar);
            ASSERT_TRUE(jar.SetCookieText("http://site.test/", "a=1; Max-Age=60"));
        }
        ASSERT_TRUE(jar.SetCookieText("http://site.test/", "b=1; Max-Age=60"));
        // The inner batch has ended by now, but the outer one still holds the write back. SetFile
        // itself did not create the file either.
        EXPECT_FALSE(std::filesystem::exists(path)) << "written before the batch ended";
    }
    net::CookieStore again;
    ASSERT_TRUE(again.SetFile(path));
    EXPECT_EQ(again.GetCookieHeader("http://site.test/"), "a=1; b=1");
    {
        net::CookieStore::Batch unchanged(jar);
        jar.SetCookieText("http://site.test/", "session=1");
    }
    // No batch is alive here, so the deletion is written at once; the third jar would still find
    // a=1 otherwise.
    ASSERT_TRUE(jar.SetCookieText("http://site.test/", "a=; Max-Age=0"));
    net::CookieStore third;
    ASSERT_TRUE(third.SetFile(path));
    EXPECT_EQ(third.GetCookieHeader("http://site.test/"), "b=1");
}

TEST(CookieStore, TheCookieHeaderKeepsToItsCapLeavingOutTheLargestCookies) {
    net::CookieStore jar;
    SignIn(jar);
    // Four pictures from a host of the site, each setting 14 cookies of 4 KB for all of the site,
    // half of them for the check's own path, which goes first in the header.
    for (int i = 0; i < 56; ++i)
        ASSERT_TRUE(jar.SetCookieText("http://evil.site.test/" + std::to_string(i / 14) + ".png",
                                      "b" + std::to_string(i) + "=" + std::string(4090, 'x') +
                                          "; Domain=.site.test; Path=" + (i % 2 ? "/" : "/passport")));
    std::string header = jar.GetCookieHeader("http://gadget.site.test/passport/verify");
    EXPECT_LE(header.size(), net::kMaxCookieHeader);
    // The cap is 8190 - 8 = 8182 bytes. b0 takes 4093, the separator 2 and the login 80, together
    // 4175; a second large cookie would add 4095 and give 8270. b0 has the path /passport, so it
    // precedes the login's "/".
    EXPECT_EQ(header, "b0=" + std::string(4090, 'x') + "; " + kLogin)
        << "the first large one that fits, then the login";
    // Under the cap nothing is left out.
    net::CookieStore small;
    SignIn(small);
    ASSERT_TRUE(small.SetCookieText("http://evil.site.test/", "b=" + std::string(4000, 'x') + "; Domain=.site.test"));
    EXPECT_EQ(small.GetCookieHeader("http://site.test/"), std::string(kLogin) + "; b=" + std::string(4000, 'x'));
}

TEST_F(CookieFile, RefusesAPathWithControlCharactersSoNoLineOfItsFileSplits) {
    net::CookieStore jar;
    ASSERT_TRUE(jar.SetFile(path));
    const std::string paths[] = {
        "/a\nevil.example\t1\t/\t0\t0\t99999999999\tplant\t1",  // a line of its own in the file
        "/a\rb", "/a\tb", std::string("/a\0b", 4), "/a\x01", "/a\x7f", "x\ny",
    };
    // The string with the NUL is built with an explicit length, as a plain literal would end
    // there. "x\ny" does not begin with "/" and is still refused, not replaced by the default
    // path.
    for (const std::string& p : paths)
        EXPECT_FALSE(jar.SetCookieText("http://www.site.test/", "c=1; Max-Age=3600; Path=" + p)) << p;
    EXPECT_TRUE(jar.GetAll().empty());
    ASSERT_TRUE(jar.SetCookieText("http://www.site.test/", "c=1; Max-Age=3600; Path=/a"));
    net::CookieStore again;
    ASSERT_TRUE(again.SetFile(path));
    // Had the first path been written as it stands, its second half would be read here as a cookie
    // for evil.example.
    EXPECT_EQ(again.GetCookieHeader("http://evil.example/"), "");
    EXPECT_EQ(again.GetCookieHeader("http://www.site.test/a"), "c=1");
    EXPECT_EQ(again.GetAll().size(), 1u);

    // A file whose fields hold control characters is read without those lines.
    testsupport::WriteText(path,
                           "site.test\t1\t/\t0\t0\t99999999999\tok\t1\n"
                           "evil\x01.example\t1\t/\t0\t0\t99999999999\tbad\t1\n"
                           "site.test\t1\t/\r\t0\t0\t99999999999\tbad\t2\n"
                           "site.test\t1\trel\t0\t0\t99999999999\tbad\t3\n"
                           "site.test\t1\t/\t0\t0\t99999999999\tbad\t4\x7f\n");
    // Of the five lines only the first is good. The others each spoil one field: \x01 in the
    // first, \r in the third, a path without a leading "/", and \x7f in the last. Such a line is
    // skipped alone, and SetFile still succeeds.
    net::CookieStore read;
    ASSERT_TRUE(read.SetFile(path));
    ASSERT_EQ(read.GetAll().size(), 1u);
    EXPECT_EQ(read.GetAll()[0].name, "ok");
}

TEST(Url, ParsesAndResolves) {
    net::UrlParts u;
    ASSERT_TRUE(net::ParseUrl("HTTP://Site.Test:8080/a/b?q=1#f", u));
    EXPECT_EQ(u.scheme, "http");
    EXPECT_EQ(u.host, "site.test");
    EXPECT_EQ(u.port, 8080);
    EXPECT_EQ(u.PathAndQuery(), "/a/b?q=1");
    // The same UrlParts is used again: a query left over from the first URL would show in
    // PathAndQuery.
    ASSERT_TRUE(net::ParseUrl("http://[::1]", u));
    EXPECT_EQ(u.host, "::1");
    EXPECT_EQ(u.port, 80);
    EXPECT_EQ(u.PathAndQuery(), "/");
    EXPECT_FALSE(net::ParseUrl("not a url", u));
    EXPECT_EQ(net::ResolveUrl("http://a.test/x/y", "../z"), "http://a.test/z");
    EXPECT_EQ(net::ResolveUrl("http://a.test/x/y", "http://b.test/"), "http://b.test/");
}

}  // namespace
