/*
 * Checks the authority split, the strict domain test and the label splitters, mostly with tables
 * that pair an address with its expected result. The first test goes through IsUrlOnDomain, the
 * second calls SplitAuthority directly, so a wrong cut shows in the field it spoils. One check
 * serves all rows of a table, so the address is printed with a failure to tell which row it was.
 */
#include "base/util/UrlHost.h"

#include <gtest/gtest.h>

#include "base/util/Url.h"

namespace {

// Addresses built to look like the site's to a test that reads the host too far or too short.
TEST(UrlHost, HostileAddressesAreNotOnTheDomain) {
    struct Case {
        const char* url;
        bool onSite;
    };
    const Case cases[] = {
        {"http://site.test/", true},
        {"http://www.site.test/x?y#z", true},
        {"http://WWW.Site.Test/", true},
        {"http://site.test", true},
        {"http://site.test?x=1", true},
        {"http://user@www.site.test/", true},
        {"http://evil.test?x=.site.test/", false},
        {"http://evil.test#.site.test/", false},
        {"http://evil.test\\.site.test/", false},
        {"http://site.test@evil.test/", false},
        {"http://www.site.test:pw@evil.test/", false},
        {"http://evil.test#@www.site.test/", false},
        {"http://evil.test?@www.site.test/", false},
        {"http://site.test.evil.test/", false},
        {"http://evilsite.test/", false},
        {"http://site.test:8080/", false},
        {"http://[::1]/.site.test", false},
        {"site.test/", false},
        {"http:///site.test", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(qvbase::IsUrlOnDomain(c.url, "site.test"), c.onSite) << c.url;
    // The same address is accepted for "site.test" above, so this false comes from the empty
    // domain alone.
    EXPECT_FALSE(qvbase::IsUrlOnDomain("http://site.test/", ""));
    // The lenient test reads the first two as the site's; the strict one is for sign-on decisions.
    EXPECT_TRUE(qvbase::IsUrlInDomain("http://evil.test?x=.site.test/", "site.test"));
}

TEST(UrlHost, SplitsTheAuthority) {
    struct Case {
        const char* url;
        const char* host;
        const char* port;
        bool userInfo;
        const char* rest;
    };
    const Case cases[] = {
        {"http://a.site.test:81/p?q#f", "a.site.test", "81", false, "/p?q#f"},
        {"http://u:p@a.site.test/p", "a.site.test", "", true, "/p"},
        {"http://[::1]:8080/", "[::1]", "8080", false, "/"},
        {"http://[::1]/", "[::1]", "", false, "/"},
        {"https://site.test", "site.test", "", false, ""},
        {"http://h\\p", "h", "", false, "\\p"},
    };
    for (const Case& c : cases) {
        auto parts = qvbase::SplitAuthority(c.url);
        // ASSERT leaves the test here, since the checks below dereference parts and that is
        // undefined for an empty optional.
        ASSERT_TRUE(parts) << c.url;
        EXPECT_EQ(parts->host, c.host) << c.url;
        EXPECT_EQ(parts->port, c.port) << c.url;
        // The table has no column for hasPort: an empty port text stands for no port, so an
        // address with a bare ":" after its host would not fit in it.
        EXPECT_EQ(parts->hasPort, *c.port != '\0') << c.url;
        EXPECT_EQ(parts->hasUserInfo, c.userInfo) << c.url;
        EXPECT_EQ(parts->rest, c.rest) << c.url;
    }
    EXPECT_FALSE(qvbase::SplitAuthority("site.test/p"));
}

TEST(UrlHost, SplitsLeadingLabelsAndTheDomain) {
    auto labels = qvbase::SplitLeadingLabels("http://g.farm.site.test/x.y");
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->first, "g");
    EXPECT_EQ(labels->second, "farm");
    // Only the first two dots cut; the later ones, in the host and in the path, stay in rest.
    EXPECT_EQ(labels->rest, "site.test/x.y");
    // This address has one dot and needs two; the next has three but no "://".
    EXPECT_FALSE(qvbase::SplitLeadingLabels("http://site.test/"));
    EXPECT_FALSE(qvbase::SplitLeadingLabels("g.farm.site.test"));
    auto [name, top] = qvbase::SplitDomain("site.co.test");
    EXPECT_EQ(name, "site");
    EXPECT_EQ(top, "co.test");
    EXPECT_EQ(qvbase::SplitDomain("localhost").top, "");
}

}  // namespace
