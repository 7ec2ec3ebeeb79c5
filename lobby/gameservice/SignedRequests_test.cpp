// The signed requests against sitesim: bodies, cookies, replies, retries and refusals.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "lobby/gameservice/ConfiginfoDownload.h"
#include "lobby/gameservice/Friendlistdownload.h"
#include "lobby/gameservice/RequestSigning.h"
#include "lobby/gameservice/SecurityCode.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "net/cookie/CookieStore.h"
#include "net/http/NetSettings.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/WorkerPump.h"

namespace lobby {
namespace {

struct Signals : sigslot::has_slots<> {
    int done = 0, failed = 0, players = 0;
    void OnDone() { ++done; }
    void OnFailed() { ++failed; }
    void OnPlayers() { ++players; }
};

class SignedRequests : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sim->ClearFaults();
        net::Cookies().Clear();
        statTool.counters.clear();
        pump = std::make_unique<testsupport::WorkerPump>(sim->ProxyUrl());
        now = std::time(nullptr);
        SetSigningClock([this] { return now; });
        std::tm local{};
        localtime_r(&now, &local);
        timeText = SignTimeText(local);
        signedFields = "time=" + timeText + "&date=" + SignatureOf(timeText, SigningWord());
        cookies = sim->ProxyGet("gadget", "/__gameservice/session?uid=10001").body;
        ASSERT_EQ(cookies.rfind("id=10001; t=", 0), 0u) << cookies;
    }
    void TearDown() override {
        pump.reset();
        SetSigningClock({});
        SetSigningWord({});
    }
    std::string Body(const std::string& path, size_t index = 0) {
        auto seen = sim->Requests(path);
        return index < seen.size() ? seen[index].body : "(no request)";
    }

    std::unique_ptr<testsupport::WorkerPump> pump;
    std::time_t now = 0;
    std::string timeText, signedFields, cookies;
    Signals signals;
};

TEST_F(SignedRequests, ConfigurationIsSignedCarriesTheSessionAndGivesMinutes) {
    sim->ProxyGet("gadget", "/__gameservice/config?minutes=7");
    ConfiginfoDownload config(SiteMap(), cookies);
    config.SignalDone.connect(&signals, &Signals::OnDone);
    config.Request();
    ASSERT_TRUE(pump->Until([&] { return signals.done > 0; }));
    EXPECT_EQ(config.interval, 7 * 60000);
    auto seen = sim->Requests("/zuviduzedu/config");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].host, "gadget.site.test");
    EXPECT_EQ(seen[0].body, signedFields);
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].Cookie("id"), "10001");
    EXPECT_EQ(seen[0].Cookie("t"), cookies.substr(cookies.find("t=") + 2));
    const std::string jar = net::Cookies().GetCookieHeader("http://gadget.site.test/zuviduzedu/config");
    EXPECT_LT(jar.find("id=10001"), jar.find("t="));
}

TEST_F(SignedRequests, RefusedWithAWrongWordOrWithoutASession) {
    struct Case {
        const char* name;
        std::string word, cookies;
    } cases[] = {
        {"wrong word", "abcdefgh", cookies},
        {"no cookies", SigningWord(), ""},
        {"foreign ticket", SigningWord(), "id=10002; t=" + cookies.substr(cookies.find("t=") + 2)},
    };
    for (const Case& c : cases) {
        sim->Clear();
        SetSigningWord(c.word);
        Signals s;
        ConfiginfoDownload config(SiteMap(), c.cookies);
        config.SignalDone.connect(&s, &Signals::OnDone);
        config.SignalFailed.connect(&s, &Signals::OnFailed);
        config.Request();
        ASSERT_TRUE(pump->Until([&] { return s.failed > 0; })) << c.name;
        EXPECT_EQ(s.done, 0) << c.name;
        EXPECT_EQ(sim->Hits("/zuviduzedu/config"), 4) << c.name;
        EXPECT_EQ(config.retries, 3) << c.name;
    }
}

TEST_F(SignedRequests, PlayersThenFriendRequestsWithEncodedFields) {
    Friendlistdownload friends(SiteMap(), cookies, "http://s1.sanguo.site.test/play");
    friends.SignalPlayersReady.connect(&signals, &Signals::OnPlayers);
    int applied = 0, refused = 0;
    friends.WhenApplyTrue = [&] { ++applied; };
    friends.WhenApplyFalse = [&] { ++refused; };
    friends.Request();
    ASSERT_TRUE(pump->Until([&] { return signals.players > 0; }));
    EXPECT_EQ(Body("/zuviduzedu/players"), "game=sanguo&number=50&server=s1&" + signedFields);
    ASSERT_EQ(friends.players.size(), 6u);  // the listed player "0" is left out
    EXPECT_EQ(friends.players[0].playerid, "11");
    EXPECT_EQ(friends.players[0].nickname, "星辰");
    EXPECT_EQ(friends.idCookie, "10001");
    EXPECT_EQ(statTool.counters["request_frient_list"], "1");

    friends.Apply("11&accepter=12");
    ASSERT_TRUE(pump->Until([&] { return applied > 0; }));
    EXPECT_EQ(Body("/zuviduzedu/apply"), "applicant=10001&accepter=11&accepter=12&game=sanguo&" + signedFields);

    // An id cannot add a field of its own: it travels encoded, and the site says no.
    friends.Apply("11&game=x&accepter=12");
    ASSERT_TRUE(pump->Until([&] { return refused > 0; }));
    EXPECT_EQ(Body("/zuviduzedu/apply", 1),
              "applicant=10001&accepter=11%26game%3Dx&accepter=12&game=sanguo&" + signedFields);
    EXPECT_EQ(signals.players, 1);
}

TEST_F(SignedRequests, ReplyTextsChooseTheCallback) {
    struct Case {
        const char* body;
        int applied, refused, players;
    } cases[] = {{"true", 1, 0, 0}, {"false", 0, 1, 0}, {"TRUE", 0, 0, 1}};
    for (const Case& c : cases) {
        sim->SetFault(sitesim::FaultSpec("/zuviduzedu/apply").Status(200).Body(c.body));
        Signals s;
        int applied = 0, refused = 0;
        Friendlistdownload friends(SiteMap(), cookies, "http://g.site.test/101/");
        friends.SignalPlayersReady.connect(&s, &Signals::OnPlayers);
        friends.WhenApplyTrue = [&] { ++applied; };
        friends.WhenApplyFalse = [&] { ++refused; };
        friends.Apply("11");
        ASSERT_TRUE(pump->Until([&] { return applied + refused + s.players > 0; })) << c.body;
        EXPECT_EQ(applied, c.applied) << c.body;
        EXPECT_EQ(refused, c.refused) << c.body;
        EXPECT_EQ(s.players, c.players) << c.body;
        EXPECT_TRUE(friends.players.empty()) << c.body;
    }
}

TEST_F(SignedRequests, RetriesThreeTimesThenFails) {
    sim->SetFault(sitesim::FaultSpec("/zuviduzedu/players").Status(500));
    Friendlistdownload friends(SiteMap(), cookies, "http://g.site.test/101/");
    friends.SignalFailed.connect(&signals, &Signals::OnFailed);
    friends.SignalPlayersReady.connect(&signals, &Signals::OnPlayers);
    friends.Request();
    ASSERT_TRUE(pump->Until([&] { return signals.failed > 0; }));
    pump->Step(10);
    EXPECT_EQ(signals.failed, 1);
    EXPECT_EQ(signals.players, 0);
    EXPECT_EQ(sim->Hits("/zuviduzedu/players"), 4);
    EXPECT_EQ(statTool.counters["request_frient_list_failed"], "4");
    EXPECT_EQ(statTool.counters["request_frient_list"], "4");
}

TEST_F(SignedRequests, RetryRepeatsTheFriendRequestAndSucceeds) {
    sim->SetFault(sitesim::FaultSpec("/zuviduzedu/apply").Status(500).Times(1));
    int applied = 0;
    Friendlistdownload friends(SiteMap(), cookies, "http://g.site.test/101/");
    friends.WhenApplyTrue = [&] { ++applied; };
    friends.Apply("12");
    ASSERT_TRUE(pump->Until([&] { return applied > 0; }));
    EXPECT_EQ(sim->Hits("/zuviduzedu/apply"), 2);
    EXPECT_EQ(sim->Hits("/zuviduzedu/players"), 0);
    EXPECT_EQ(friends.retries, 0);
}

TEST_F(SignedRequests, ATransferFailureIsRetried) {
    net::SetProxy("http://127.0.0.1:1");  // nothing listens there: no status line at all
    ConfiginfoDownload config(SiteMap(), cookies);
    config.SignalDone.connect(&signals, &Signals::OnDone);
    config.Request();
    ASSERT_TRUE(pump->Until([&] { return config.retries == 1; }));
    net::SetProxy(sim->ProxyUrl());
    ASSERT_TRUE(pump->Until([&] { return signals.done > 0; }));
    EXPECT_EQ(sim->Hits("/zuviduzedu/config"), 1);
    EXPECT_EQ(config.retries, 0);
}

TEST_F(SignedRequests, DeletingTheObjectDropsItsPendingRetry) {
    sim->SetFault(sitesim::FaultSpec("/zuviduzedu/config").Status(500));
    auto config = std::make_unique<ConfiginfoDownload>(SiteMap(), cookies);
    config->Request();
    ASSERT_TRUE(pump->Until([&] { return config->retries == 1; }));
    config.reset();
    pump->Step(10);
    EXPECT_EQ(pump->jobs.Started(), 1);
    EXPECT_EQ(sim->Hits("/zuviduzedu/config"), 1);
}

TEST_F(SignedRequests, OwnerMayDeleteTheObjectFromItsSignal) {
    auto config = std::make_unique<ConfiginfoDownload>(SiteMap(), cookies);
    struct Owner : sigslot::has_slots<> {
        std::unique_ptr<ConfiginfoDownload>* held;
        void OnDone() { held->reset(); }
    } owner;
    owner.held = &config;
    config->SignalDone.connect(&owner, &Owner::OnDone);
    config->Request();
    ASSERT_TRUE(pump->Until([&] { return !config; }));
}

TEST_F(SignedRequests, VerificationCodeAnswers) {
    sim->ProxyGet("gadget", "/__gameservice/code?value=7Kq2");
    struct Case {
        std::string code;
        const char* fault;  // a reply body forced by the site, or null
        int success, wrong;
        std::string body;
    } cases[] = {
        {"7Kq2", nullptr, 1, 0, "code=7Kq2&uid=10001&"},
        {"8888", nullptr, 0, 1, "code=8888&uid=10001&"},
        {"7Kq2&uid=10001", nullptr, 0, 1, "code=7Kq2%26uid%3D10001&uid=10001&"},
        {"7Kq2", "Error", 0, 0, "code=7Kq2&uid=10001&"},
    };
    for (const Case& c : cases) {
        sim->Clear();
        sim->ClearFaults();
        if (c.fault) sim->SetFault(sitesim::FaultSpec("/zuviduzedu/check").Status(200).Body(c.fault));
        int success = 0, wrong = 0;
        SecurityCode check(SiteMap(), c.code, cookies);
        check.WhenSuccess = [&] { ++success; };
        check.WhenWrongCode = [&] { ++wrong; };
        const int before = pump->jobs.Ended();
        check.Check();
        ASSERT_TRUE(pump->Until([&] { return pump->jobs.Ended() > before; })) << c.code;
        pump->Settle();
        EXPECT_EQ(success, c.success) << c.code;
        EXPECT_EQ(wrong, c.wrong) << c.code;
        EXPECT_EQ(Body("/zuviduzedu/check"), c.body + signedFields) << c.code;
    }
}

}  // namespace
}  // namespace lobby
