// The jar against libcurl's own cookie engine: the same Set-Cookie headers reach both (libcurl
// through a request to the site simulator), then the cookies each sends to a table of addresses
// are compared. The differences that remain are listed in docs/net.md.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "net/cookie/CookieStore.h"
#include "sitesim/common/Escape.h"
#include "tests/support/SiteSimTest.h"

namespace {

using Pairs = std::set<std::string>;

// "a=1; b=2" as {"a=1", "b=2"}.
Pairs SplitHeader(const std::string& header) {
    Pairs pairs;
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find("; ", start);
        pairs.insert(header.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return pairs;
}

// The Cookie header of the request that /echo shows.
std::string EchoedCookieHeader(const std::string& echo) {
    std::string lower = echo;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t at = lower.find("\ncookie: ");
    if (at == std::string::npos) return {};
    at += sizeof "\ncookie: " - 1;
    return echo.substr(at, echo.find('\n', at) - at);
}

// One easy handle with its cookie engine on, going through the simulator.
class CurlJar {
public:
    explicit CurlJar(const std::string& proxy) : handle(curl_easy_init()) {
        if (!handle) return;
        curl_easy_setopt(handle.get(), CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(handle.get(), CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(handle.get(), CURLOPT_NOPROXY, "");
        curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &CurlJar::Write);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &body);
    }
    bool Valid() const { return handle != nullptr; }

    // A GET of url; false when the exchange failed.
    bool Get(const std::string& url) {
        body.clear();
        curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
        return curl_easy_perform(handle.get()) == CURLE_OK;
    }
    const std::string& Body() const { return body; }

    // The name=value of every cookie the engine holds.
    Pairs Stored() {
        Pairs pairs;
        curl_slist* list = nullptr;
        if (curl_easy_getinfo(handle.get(), CURLINFO_COOKIELIST, &list) != CURLE_OK) return pairs;
        for (curl_slist* line = list; line; line = line->next) {
            std::vector<std::string> fields;
            std::string text = line->data;
            for (size_t start = 0;;) {
                size_t tab = text.find('\t', start);
                fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            if (fields.size() == 7) pairs.insert(fields[5] + "=" + fields[6]);
        }
        curl_slist_free_all(list);
        return pairs;
    }

private:
    static size_t Write(char* data, size_t size, size_t count, void* to) {
        static_cast<std::string*>(to)->append(data, size * count);
        return size * count;
    }
    struct Cleanup {
        void operator()(CURL* h) const { curl_easy_cleanup(h); }
    };
    std::unique_ptr<CURL, Cleanup> handle;
    std::string body;
};

class CookieCurlParity : public testsupport::SiteSimTest {};

TEST_F(CookieCurlParity, BothJarsSendTheSameCookies) {
    struct Received { const char* host; std::string setCookie; } received[] = {
        {"www", "a=1"},
        {"www", "b=2; Domain=.site.test"},
        {"www", "c=3; Domain=site.test; Path=/echo/app"},
        {"www", "d=4; Path=/echo/app/"},
        {"www", "e=5; Secure"},
        {"www", "f=6; Max-Age=0"},
        {"www", "g=7; Max-Age=99999999999999999999"},
        {"www", "h=8; Expires=Fri, 31 Dec 9999 23:59:59 GMT"},
        {"www", "i=9; Expires=Mon, 01 Jan 1601 00:00:00 GMT"},
        {"www", "j=10; Domain=test"},
        {"www", "k=11; Domain=other.test"},
        {"www", "l=12; Domain=play.site.test"},
        {"www", "m=13; Path=relative"},
        {"www", "n=14; Max-Age=junk"},
        {"play", "o=15"},
        {"play", "a=16; Domain=site.test"},
        {"play", "p=17; Domain=.play.site.test; Path=/echo"},
        {"www", "q=" + std::string(4094, 'q')},  // name and value: 4095 bytes
        {"www", "r=" + std::string(4096, 'r')},  // 4097
        {"www", "b=18; Domain=site.test"},        // replaces b=2
        {"www", "s=19; Path=/echo/a\x01b"},        // a control character in the path
        {"www", "u=20; Path=/echo/a\tb"},          // a tab: refused by both
    };
    const char* addresses[] = {
        "http://www.site.test/echo/", "http://www.site.test/echo/app/x", "http://www.site.test/echo/apple",
        "http://site.test/echo/",     "http://play.site.test/echo/",     "http://x.play.site.test/echo/",
        "http://a.www.site.test/echo/",
    };
    // What only one of the jars sends, address by address (see docs/net.md):
    // - host-only cookies reach the hosts under their host in our jar, as the lobby's platform
    //   always did, never in libcurl's (a, g, h, m, n, o, q);
    // - a Max-Age that is no number is ignored by our jar (the cookie lives for the session, as
    //   in browsers), libcurl drops the cookie (n);
    // - an Expires before 1970 deletes the cookie in our jar (as in browsers), libcurl keeps it
    //   for the session (i).
    const std::string www = "http://www.site.test/echo/", app = "http://www.site.test/echo/app/x",
                      apple = "http://www.site.test/echo/apple", below = "http://a.www.site.test/echo/";
    const std::string q = "q=" + std::string(4094, 'q');
    const std::set<std::pair<std::string, std::string>> onlyOurs = {
        {www, "n=14"}, {app, "n=14"}, {apple, "n=14"}, {"http://x.play.site.test/echo/", "o=15"},
        {below, "a=1"}, {below, "g=7"}, {below, "h=8"}, {below, "m=13"}, {below, "n=14"}, {below, q},
    };
    const std::set<std::pair<std::string, std::string>> onlyCurl = {{www, "i=9"}, {app, "i=9"}, {apple, "i=9"}};

    CurlJar curl(sim->ProxyUrl());
    ASSERT_TRUE(curl.Valid());
    net::CookieStore ours;
    for (const Received& r : received) {
        std::string url = sitesim::SiteSim::Url(r.host, "/cookies");
        ASSERT_TRUE(curl.Get(url + "?set=" + sitesim::EscapeQuery(r.setCookie))) << r.setCookie;
        ours.SetCookieText(url, r.setCookie);
    }
    // Stored alike but for n, i and s (refused by our jar for its path, which no address
    // reaches), and e (Secure, which libcurl takes from https only; neither sends it over http).
    Pairs stored;
    for (const net::Cookie& c : ours.GetAll()) stored.insert(c.name + "=" + c.value);
    Pairs storedByCurl = curl.Stored();
    EXPECT_EQ(storedByCurl.count("s=19"), 1u);
    storedByCurl.erase("i=9");
    storedByCurl.erase("s=19");
    storedByCurl.insert({"e=5", "n=14"});
    EXPECT_EQ(stored, storedByCurl);

    for (const char* address : addresses) {
        ASSERT_TRUE(curl.Get(address)) << address;
        Pairs sentByCurl = SplitHeader(EchoedCookieHeader(curl.Body()));
        Pairs sentByUs = SplitHeader(ours.GetCookieHeader(address));
        Pairs expected;
        for (const std::string& pair : sentByUs)
            if (!onlyOurs.count({address, pair})) expected.insert(pair);
        for (const auto& [at, pair] : onlyCurl)
            if (at == address) expected.insert(pair);
        EXPECT_EQ(sentByCurl, expected) << address;
    }
}

}  // namespace
