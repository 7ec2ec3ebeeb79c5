#include "lobby/mainwindow/SameGame.h"

#include <gtest/gtest.h>

namespace lobby {
namespace {

GameMatchHosts Hosts() {
    GameMatchHosts h;
    h.statsPrefix = "http://stat.site.test/game/";
    h.appsPrefix = "http://apps.site.test/";
    h.playPrefix = "http://g.site.test/";
    h.gameCentrePrefix = "http://gc.site.test/?c=";
    h.appCentreRoot = "http://apps.site.test";
    h.mainDomain = "site.test";
    return h;
}

const char kTransfer101[] =
    "http://passport.site.test/transfer.do?t=123&url=http%3A%2F%2Fg.site.test%2F101%2F";

TEST(GameMatch, PercentDecodingReadsOnlyWholeEscapes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a+b", "a b"}, {"%41%4a%4A", "AJJ"}, {"100%", "100%"}, {"%4", "%4"},
        {"%zz%", "%zz%"}, {"%%41", "%A"},     {"", ""},         {"%e6%b8%b8", "游"},
    };
    for (const Case& c : cases) EXPECT_EQ(PercentDecode(c.in), c.out) << c.in;
}

TEST(GameMatch, CleaningUnwrapsTheLastAddressAndTrims) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  http://x.site.test/a \n", "http://x.site.test/a"},
        {kTransfer101, "http://g.site.test/101/"},
        {"https://x.site.test/", ""},
        {"about:blank", ""},
        {"", ""},
        {"http://a/?u=http://b/c%20d", "http://b/c d"},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanGameAddress(c.in), c.out) << c.in;
}

TEST(GameMatch, GameKeysByHostRules) {
    struct Case {
        const char* address;
        GameKey key;
    } cases[] = {
        {"http://apps.site.test/tlfoo_app", {"foo", ""}},
        {"http://apps.site.test/tlfoo_app/", {"foo", ""}},
        {"http://apps.site.test/foo_app", {"foo", ""}},
        {"http://apps.site.test/_app", {"_app", ""}},
        {"http://apps.site.test/tlfoo", {"tlfoo", ""}},
        {"http://g.site.test/101/", {"101", ""}},
        {"http://stat.site.test/game/abc/", {"abc", ""}},
        {"http://gc.site.test/?c=gamehall_dlbyxyz&a=1", {"xyz", ""}},
        {"http://gc.site.test/?c=plain", {"plain", ""}},
        {"http://dragon.game.site.test/", {"dragon", ""}},
        {"http://s1.sanguo.site.test/", {"sanguo", "s1"}},
        {"http://abc.site.test/x", {"abc", ""}},
        {"http://www.other.org/", {"", ""}},
        {"https://dragon.game.site.test/", {"", ""}},
        {"http://localhost/", {"", ""}},
    };
    for (const Case& c : cases) {
        GameKey k = ParseGameKey(c.address, Hosts());
        EXPECT_EQ(k.key, c.key.key) << c.address;
        EXPECT_EQ(k.sub, c.key.sub) << c.address;
    }
}

TEST(GameMatch, SameGameDecisions) {
    struct Case {
        const char* requested;
        const char* document;
        const char* game;
        bool same;
    } cases[] = {
        {"http://g.site.test/101", "http://g.site.test/101/", "", true},
        {"http://g.site.test/101/", "", kTransfer101, true},
        {kTransfer101, "http://g.site.test/101/", "http://other/", true},
        {"http://g.site.test/101/", "http://g.site.test/105/", "", false},
        {"http://apps.site.test/?app_ref=im", "http://apps.site.test/farm/", "", true},
        {"http://apps.site.test/farm/", "http://apps.site.test/apps", "", false},
        {"about:blank", "ftp://x", "", true},
        {"http://localhost/a", "http://other.org/b", "", true},
        {"http://localhost/x", "http://g.site.test/101/", "", false},
        {"http://s1.sanguo.site.test/", "http://s2.sanguo.site.test/", "", false},
        {"http://s1.sanguo.site.test/a", "http://s1.sanguo.site.test/b?x=1", "", true},
        {"http://apps.site.test/tlfoo_app", "http://g.site.test/foo_app/", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameGame(c.requested, c.document, c.game, Hosts(), "site.test"), c.same)
            << c.requested << " / " << c.document << " / " << c.game;
}

}  // namespace
}  // namespace lobby
