// The game service's signed forms and the catalogue, spoken raw through the proxy.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "sitesim/endpoints/SignedForm.h"
#include "sitesim/fixture/SiteSim.h"

namespace sitesim {
namespace {

// Local time, as month/day/year with the clock after it. At exactly midnight the clock is left
// out: the first second of 7 March 2024 gives "03/07/2024", one second later "03/07/2024
// 00:00:01". The longer form has 19 characters, so the buffer is large enough.
std::string TimeText(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    char text[32];
    std::strftime(text, sizeof text, t.tm_hour || t.tm_min || t.tm_sec ? "%m/%d/%Y %H:%M:%S" : "%m/%d/%Y", &t);
    return text;
}

class GameService : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(site.Running()) << site.Error();
        // The control answers with "id=10001; t=TICKET", which is kept as it is and sent as the
        // Cookie header.
        cookies = site.ProxyGet("gadget", "/__gameservice/session?uid=10001").body;
    }
    // Writes the request by hand so that the body goes out byte for byte: the time's space,
    // slashes and colons must stay unencoded. An empty cookie leaves the header out altogether.
    RawResponse Post(const std::string& path, const std::string& body, const std::string& cookie) {
        std::string request = "POST http://gadget.site.test" + path + " HTTP/1.0\r\nHost: gadget.site.test\r\n" +
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n" +
                              (cookie.empty() ? std::string() : "Cookie: " + cookie + "\r\n") +
                              "Connection: close\r\n\r\n" + body;
        return RawExchange(site.Port(), request);
    }
    // The time is formatted once and used for both fields, so the signature in "date" belongs to
    // exactly the text sent. Other fields go in front of this string, since nothing may follow the
    // signature.
    static std::string Signed(std::time_t when) {
        std::string t = TimeText(when);
        return "time=" + t + "&date=" + SignatureFor(t);
    }
    SiteSim site;
    std::string cookies;
};

TEST_F(GameService, SignedFormsAreCheckedBeforeAnything) {
    const std::time_t now = std::time(nullptr);
    // Each refused case differs from an accepted one in a single point. The encoded time carries
    // the right signature for the plain text and is still refused, so the raw form of the body
    // counts. The last case is signed correctly and fails only on its ticket.
    struct Case {
        const char* what;
        std::string body, cookie;
        int status;
    } cases[] = {
        {"signed now", Signed(now), cookies, 200},
        {"five minutes off", Signed(now - 300), cookies, 200},
        {"an hour off", Signed(now - 3600), cookies, 403},
        {"wrong signature", "time=" + TimeText(now) + "&date=0123456789abcdef0123456789abcdef", cookies, 403},
        {"time not last", Signed(now) + "&x=1", cookies, 403},
        {"encoded time", "time=" + EscapeQuery(TimeText(now)) + "&date=" + SignatureFor(TimeText(now)), cookies, 403},
        {"no session", Signed(now), "id=10001; t=nope", 403},
    };
    // The config request needs no fields of its own, so its status depends on the signature and
    // session alone.
    for (const Case& c : cases) EXPECT_EQ(Post("/zuviduzedu/config", c.body, c.cookie).status, c.status) << c.what;
}

TEST_F(GameService, CatalogueProfileAndPlayers) {
    RawResponse list = Post("/zuviduzedu/gamelist", Signed(std::time(nullptr)), cookies);
    ASSERT_EQ(list.status, 200);
    EXPECT_NE(list.body.find("<gamelist>\n<type name=\"热门推荐\"><app><id>101</id><name>星海传说</name>"),
              std::string::npos);

    RawResponse players = Post("/zuviduzedu/players", "game=101&number=2&server=all&" + Signed(std::time(nullptr)), cookies);
    ASSERT_EQ(players.status, 200);
    // With number=2 the list stops after the second player: 12 is still in it and 13 no longer is.
    EXPECT_NE(players.body.find("<playerid>12</playerid>"), std::string::npos);
    EXPECT_EQ(players.body.find("<playerid>13</playerid>"), std::string::npos);

    EXPECT_EQ(Post("/zuviduzedu/apply", "applicant=10001&accepter=11&accepter=16&game=101&" + Signed(std::time(nullptr)),
                   cookies).body, "true");
    // The applicant is right here, so the "false" comes from the accepter: 0 never counts as a
    // listed player.
    EXPECT_EQ(Post("/zuviduzedu/apply", "applicant=10001&accepter=0&game=101&" + Signed(std::time(nullptr)),
                   cookies).body, "false");

    // Sent raw because the profile needs the session's cookies; the plain ProxyGet below carries
    // none and gets 403.
    RawResponse page = RawExchange(site.Port(), "GET http://gadget.site.test/login.do HTTP/1.0\r\nCookie: " + cookies +
                                                    "\r\nConnection: close\r\n\r\n");
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<span class=\"name\">alice</span>"), std::string::npos);
    EXPECT_EQ(site.ProxyGet("gadget", "/login.do").status, 403);
    EXPECT_NE(page.body.find("<img class=\"head\" src=\"http://img.site.test/heads/11.png\"/>"), std::string::npos);
}

// An account with a portrait of its own shows it as both profile pictures.
TEST(GameServiceProfile, ShowsTheAccountsOwnPortrait) {
    SiteSim site;
    ASSERT_TRUE(site.Running()) << site.Error();
    {
        // Written before the first request, so the accounts are in place when the session control
        // has them loaded. The ampersand in the picture's address shows whether the page escapes
        // it.
        std::ofstream(site.DataDir() + "/accounts.json")
            << R"({ "accounts": [ { "name": "alice", "password": "p", "uid": 10001, "state": "ok",)"
               R"( "head": "http://img.site.test/heads/a&b.png" } ] })";
    }
    std::string cookies = site.ProxyGet("gadget", "/__gameservice/session?uid=10001").body;
    RawResponse page = RawExchange(site.Port(), "GET http://gadget.site.test/login.do HTTP/1.0\r\nCookie: " + cookies +
                                                    "\r\nConnection: close\r\n\r\n");
    ASSERT_EQ(page.status, 200);
    // Both pictures must show the same address, with the ampersand escaped as XHTML requires.
    for (const char* image : {"head", "headurl"})
        EXPECT_NE(page.body.find(std::string("<img class=\"") + image +
                                 "\" src=\"http://img.site.test/heads/a&amp;b.png\"/>"),
                  std::string::npos)
            << page.body;
}

}  // namespace
}  // namespace sitesim
