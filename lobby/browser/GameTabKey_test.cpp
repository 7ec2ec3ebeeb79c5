/*
 * Runs FindGameKey over a table of addresses, each with the key of the page before, and checks
 * both the result and the key left behind; title cleaning is checked apart.
 */
#include "lobby/browser/GameTabKey.h"

#include <gtest/gtest.h>

namespace lobby {
namespace {

// The roots end with "/" as FromSiteMap would leave them, since the hosts are filled in here by
// hand.
GameKeyHosts Hosts() {
    GameKeyHosts h;
    h.gadgetRoot = "http://gadget.site.test/";
    h.appSiteRoot = "http://app.site.test/";
    h.playHost = "web.site.test";
    h.gameHost = "gh.site.test";
    h.appsHost = "apps.site.test";
    h.statsRoot = "http://stat.site.test/game/";
    h.siteDomain = "site.test";
    h.specialHosts = {"xiyou.site.test"};
    return h;
}

// Rows with "prev" show whether a rule leaves the old key alone or overwrites it: a gadget page
// keeps it, while a game host page with no value empties it.
TEST(GameTabKey, FindsTheGameOfAPage) {
    struct Case {
        const char* url;
        const char* previous;
        int result;
        const char* key;
    } cases[] = {
        {"http://gadget.site.test/x?u=web.site.test/abc", "prev", -1, "prev"},
        {"http://app.site.test/apps.site.test/abc", "prev", -1, "prev"},
        {"http://web.site.test/abc/def?x=1", "", 1, "abc/def"},
        {"http://web.site.test/abc/def", "", 1, "abc"},
        {"http://gh.site.test/index?g=xyz&y=1", "", 1, "xyz"},
        {"http://gh.site.test/index?g=xyz", "", 1, "xyz"},
        {"http://gh.site.test/x?g", "prev", -1, ""},
        {"http://apps.site.test/abc/def", "", 1, "abc"},
        {"http://stat.site.test/game/abc/", "", 2, "abc"},
        {"http://g.site.test/", "", -1, "g"},
        {"http://abc.site.test/", "", 2, "abc"},
        {"http://s1.x.site.test/", "", 2, "x"},
        {"http://a.b.x.site.test/", "x", 2, "b.x"},
        {"http://www.other.org/?h=xiyou.site.test", "", 2, "xiyou"},
        {"http://localhost/", "prev", -1, "prev"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so no row depends on the one before.
        std::string key = c.previous;
        EXPECT_EQ(FindGameKey(c.url, key, Hosts()), c.result) << c.url;
        EXPECT_EQ(key, c.key) << c.url;
    }
}

TEST(GameTabKey, TitlesLoseTheSiteWordsDashesAndBlanks) {
    EXPECT_EQ(CleanTitle("溪庭 - Foo Bar - 澜星网"), "FooBar");
    EXPECT_EQ(CleanTitle("溪庭 - 星海传说 - 澜星网"), "星海传说");
    // Repeated words all go, and a title made only of them ends empty.
    EXPECT_EQ(CleanTitle("溪庭溪庭-"), "");
}

}  // namespace
}  // namespace lobby
