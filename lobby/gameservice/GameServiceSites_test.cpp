#include "lobby/gameservice/GameServiceSites.h"

#include <gtest/gtest.h>

namespace lobby {
namespace {

TEST(GameServiceSites, IsGameHostFollowsTheCurrentGameHost) {
    const GameServiceSites saved = GetGameServiceSites();
    GameServiceSites sites;
    sites.gameHost = "g.site.test";
    SetGameServiceSites(sites);
    const struct {
        const char* url;
        bool onGameHost;
    } cases[] = {
        {"http://g.site.test/101/", true},
        {"https://g.site.test", true},
        {"http://s1.g.site.test/play?g=x", true},
        {"http://xg.site.test/", false},
        {"http://site.test/g.site.test", false},
        {"http://other.example/?u=http://g.site.test/", false},
        {"g.site.test/101/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsGameHost(c.url), c.onGameHost) << c.url;
    sites.gameHost = "games.other.test";
    SetGameServiceSites(sites);
    EXPECT_FALSE(IsGameHost("http://g.site.test/101/"));
    EXPECT_TRUE(IsGameHost("http://games.other.test/101/"));
    SetGameServiceSites(saved);
}

}  // namespace
}  // namespace lobby
