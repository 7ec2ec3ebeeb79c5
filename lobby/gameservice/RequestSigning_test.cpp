// Signing, game keys and reply parsing, without the network.
#include "lobby/gameservice/RequestSigning.h"

#include <gtest/gtest.h>

#include <ctime>

#include "lobby/gameservice/ConfiginfoDownload.h"
#include "lobby/gameservice/Friendlistdownload.h"
#include "lobby/gameservice/GameUrl.h"
#include "tests/support/ScopedEnv.h"

namespace lobby {
namespace {

std::tm Tm(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(RequestSigning, TimeTextAndSignature) {
    struct Case {
        std::tm time;
        const char* text;
    } cases[] = {
        {Tm(2010, 3, 7, 14, 5, 9), "03/07/2010 14:05:09"},
        {Tm(2010, 3, 7, 0, 0, 0), "03/07/2010"},
        {Tm(2010, 3, 7, 0, 0, 1), "03/07/2010 00:00:01"},
        {Tm(2024, 12, 31, 23, 59, 59), "12/31/2024 23:59:59"},
        {Tm(999, 1, 2, 3, 4, 5), "01/02/0999 03:04:05"},
    };
    for (const Case& c : cases) EXPECT_EQ(SignTimeText(c.time), c.text);
    // Reference values computed with the word "abcdefgh", used by no build.
    EXPECT_EQ(SignatureOf("03/07/2010 14:05:09", "abcdefgh"), "98702fcb58c9b72e16373eedbf921e4a");
    EXPECT_EQ(SignatureOf("03/07/2010", "abcdefgh"), "53c5826b28b1c32ccc477dccf8cd9046");
}

TEST(RequestSigning, FieldsFollowTheLocalClockAndTheBuildWord) {
    const std::string word = SigningWord();
    ASSERT_EQ(word.size(), 8u);
    SetSigningClock([] { return std::time_t(1268000000); });  // 2010-03-07 22:13:20 UTC
    {
        testsupport::ScopedEnv tz("TZ", "UTC");
        tzset();
        EXPECT_EQ(SignedFields(), "time=03/07/2010 22:13:20&date=" + SignatureOf("03/07/2010 22:13:20", word));
    }
    {
        testsupport::ScopedEnv tz("TZ", "CST-8");
        tzset();
        EXPECT_EQ(SignedFields(), "time=03/08/2010 06:13:20&date=" + SignatureOf("03/08/2010 06:13:20", word));
    }
    tzset();
    SetSigningClock({});
}

SiteMap TestSites() {
    SiteMap s;
    s.portalHost = "web.site.test";
    s.gameHost = "g.site.test";
    s.appsUrl = "http://apps.site.test/";
    s.statsGamePrefix = "http://stat.site.test/game/";
    s.siteDomain = "site.test";
    s.specialHosts = {{"xiyou.site.test", "xiyou"}};
    return s;
}

TEST(GameUrl, EachRuleAndEveryCutInBounds) {
    struct Case {
        const char* url;
        int result;
        const char* key;
        const char* server;  // after a start with "old"
    } cases[] = {
        {"http://web.site.test/games/sky/play?x=1", 1, "games/sky/play", "old"},
        {"http://web.site.test/sky/more", 1, "sky", "old"},
        {"http://web.site.test", 1, "", "old"},
        {"http://g.site.test/101/", 1, "101", "old"},
        {"http://g.site.test/play?g=dragon&x=1", 1, "dragon", "old"},
        {"http://g.site.test/play?g=dragon", 1, "dragon", "old"},
        {"http://g.site.test/a&b?g=dragon", 1, "", "old"},  // '&' before the value: no key
        {"http://g.site.test/p?", 1, "", "old"},
        {"http://apps.site.test/farm/", 1, "farm", "old"},
        {"http://apps.site.test/farm?x=1/2", 1, "farm", "old"},
        {"http://stat.site.test/game/pirate/", 1, "pirate", "old"},
        {"http://s1.sanguo.site.test/", 2, "sanguo", "s1"},
        {"https://s2.sanguo.site.test/", 2, "sanguo", "s2"},
        {"http://xiyou.site.test/", 1, "xiyou", "old"},
        {"http://solo.site.test/", 1, "solo", "old"},
        {"web.site.test/x", 1, "", "old"},  // the host at the first position is not "found"
        {"http://other.example/", 1, "", "old"},
        {"http://nodots/", 1, "", "old"},
        {"x.y", 1, "", "old"},
        {"", 1, "", "old"},
    };
    for (const Case& c : cases) {
        std::string key = "stale", server = "old";
        EXPECT_EQ(ParseGameUrl(c.url, TestSites(), key, server), c.result) << c.url;
        EXPECT_EQ(key, c.key) << c.url;
        EXPECT_EQ(server, c.server) << c.url;
    }
}

TEST(ReplyParsing, ConfigurationIntervalInMinutes) {
    struct Case {
        const char* body;
        bool parsed;
        int64_t interval;
    } cases[] = {
        {"<c><item><value>7</value></item></c>", true, 7 * 60000},
        {"<c><item><value>1</value><value>2</value></item><item><value>3</value></item></c>", true, 3 * 60000},
        {"<c><item><value>abc</value></item></c>", true, 0},
        {"<c><item><value>-5</value></item></c>", true, 0},
        {"<c><item><value> 12ab</value></item></c>", true, 12 * 60000},
        {"<c><other><value>9</value></other><value>9</value></c>", true, 300000},
        {"<c><item><value>40000000</value></item></c>", true, int64_t(40000000) * 60000},
        {"<c><item><value>5</item>", false, 300000},
    };
    for (const Case& c : cases) {
        ConfiginfoDownload config(SiteMap(), "");
        EXPECT_EQ(config.Parse(c.body), c.parsed) << c.body;
        EXPECT_EQ(config.interval, c.interval) << c.body;
    }
}

TEST(ReplyParsing, PlayersAreAppendedWithoutEmptyOrZeroIds) {
    Friendlistdownload friends(SiteMap(), "", "http://g.site.test/101/");
    EXPECT_TRUE(friends.Parse("<p><playerinfo><playerid>11</playerid><nickname>星辰</nickname><headurl>h1</headurl>"
                              "<nickname>later</nickname></playerinfo>"
                              "<playerinfo><playerid>0</playerid></playerinfo>"
                              "<playerinfo><nickname>none</nickname></playerinfo>"
                              "<other><playerid>13</playerid></other></p>"));
    EXPECT_TRUE(friends.Parse("<p><playerinfo><playerid>12</playerid><extra>x</extra></playerinfo></p>"));
    EXPECT_FALSE(friends.Parse("TRUE"));
    ASSERT_EQ(friends.players.size(), 2u);
    EXPECT_EQ(friends.players[0].playerid, "11");
    EXPECT_EQ(friends.players[0].nickname, "later");
    EXPECT_EQ(friends.players[0].headurl, "h1");
    EXPECT_EQ(friends.players[1].playerid, "12");
    EXPECT_EQ(friends.players[1].nickname, "");
}

}  // namespace
}  // namespace lobby
