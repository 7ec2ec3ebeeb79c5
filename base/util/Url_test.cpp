/*
 * Pins down how Url fills its fields, which addresses IsUrlInDomain accepts and which bytes
 * PercentEncode leaves alone. The first two tests walk through tables and print the address of a
 * failing row; the last compares whole encoded strings.
 */
#include "base/util/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(Url, ParsesItsParts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        const char* path;
        const char* query;
        const char* fragment;
    };
    const Case cases[] = {
        {"http://g.site.test:8080/p/q?x=1#f", "http", "g.site.test:8080", "/p/q", "?x=1", "#f"},
        {"https://site.test?x", "https", "site.test?x", "", "", ""},
        {"https://site.test", "https", "site.test", "", "", ""},
        {"http://h/p#f?x=1", "http", "h", "/p#f", "?x=1", ""},  // a "?" after "#" starts the query
        {"http://h/p#f", "http", "h", "/p", "", "#f"},
        {"http://h/p?a#b#c", "http", "h", "/p", "?a", "#b#c"},
        {"http://h/", "http", "h", "/", "", ""},
        {"site.test/p", "", "", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // A new Url for each row, because Parse leaves the fields it does not reach as they were.
        qvbase::Url url(c.text);
        EXPECT_EQ(url.scheme, c.scheme) << c.text;
        EXPECT_EQ(url.GetHost(), c.host) << c.text;
        EXPECT_EQ(url.path, c.path) << c.text;
        EXPECT_EQ(url.query, c.query) << c.text;
        EXPECT_EQ(url.fragment, c.fragment) << c.text;
    }
    // Parse has to return before it makes a string_view of the null pointer, which would be
    // undefined.
    qvbase::Url none(static_cast<const char*>(nullptr));
    EXPECT_EQ(none.scheme + none.host + none.path, "");
}

TEST(Url, DomainTest) {
    // With port 80 the host's last nine bytes are "e.test:80", which is not the domain. In the
    // last row the host ends at the "/", so the name in the query is not compared.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"http://site.test/p", "site.test", true},
        {"http://site.test", "site.test", true},
        {"http://www.site.test/p?q", "site.test", true},
        {"http://a.b.site.test/", "site.test", true},
        {"http://xsite.test/", "site.test", false},
        {"http://site.test:80/", "site.test", false},
        {"site.test/p", "site.test", false},
        {"http://test/", "site.test", false},
        {"http://SITE.test/", "site.test", false},
        {"http://evil.test/?site.test", "site.test", false},
    };
    for (const auto& [url, domain, expected] : cases) EXPECT_EQ(qvbase::IsUrlInDomain(url, domain), expected) << url;
}

TEST(Url, PercentEncodeKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(qvbase::PercentEncode("2.3.1.4"), "2.3.1.4");
    EXPECT_EQ(qvbase::PercentEncode("a-b_c~d"), "a-b_c~d");
    // "%" becomes "%25", so text that is already encoded would be encoded a second time.
    EXPECT_EQ(qvbase::PercentEncode("a&b=c d#e%f+/?"), "a%26b%3Dc%20d%23e%25f%2B%2F%3F");
    EXPECT_EQ(qvbase::PercentEncode("\r\n"), "%0D%0A");
    // Bytes above 127 are written one by one, whatever character they form together.
    EXPECT_EQ(qvbase::PercentEncode("\xE6\x98\x9F"), "%E6%98%9F");
    // The length is given because a view made from the bare literal would end at the zero byte and
    // be empty.
    EXPECT_EQ(qvbase::PercentEncode(std::string_view("\0", 1)), "%00");
}

}  // namespace
