// Session upkeep against sitesim: login errors and the captcha, the passport check and its
// automatic re-logins on the kit's fake clock, a page that logged the user out, and the probe
// of the site after a page failed, and the service link's start after the first window.
#include <gtest/gtest.h>

#include "ctrls/prompt/ModelessPrompt.h"
#include "lobby/client/SiteProbe.h"

#include "lobby/login/AuthCodeWnd.h"
#include "lobby/login/LoginWindow.h"
#include "lobby/client/test/ClientHarness.h"
#include "tavlin/service/MPClient.h"

namespace lobby::test {
namespace {

using Upkeep = ClientTest;

// The service link (window, X connection, updater thread) stays off the way to the first window:
// none while the client is made, and there at the latest kServiceLinkLateMs later.
TEST_F(Upkeep, TheServiceLinkStartsAfterTheFirstWindow) {
    ASSERT_TRUE(peer().serviceLink());
    EXPECT_EQ(peer().serviceLink()->GetHwnd(), 0u);
    pump->Step(kServiceLinkLateMs);
    EXPECT_NE(peer().serviceLink()->GetHwnd(), 0u);
    kit::Hwnd first = peer().serviceLink()->GetHwnd();
    pump->Step(kServiceLinkLateMs);
    EXPECT_EQ(peer().serviceLink()->GetHwnd(), first) << "made once";
    EXPECT_TRUE(peer().serviceLink()->WaitForUpdater(60000));
}

TEST_F(Upkeep, EachLoginErrorHasItsAnswer) {
    const struct {
        int code;
        const char* image;  // empty: no prompt
        const char* text;
    } cases[] = {
        {1, "warn", "登录帐号或密码错误，请重试!"}, {4, "warn", "找回密码"},        {8, "warn", "访问登录服务出错"},
        {16, "warn", "您的帐号被封禁!"},           {256, "warn", "安全中心"},         {2048, "warn", "连接失败"},
        {4096, "information", "重登录`!"},          {512, "", ""},
    };
    int counted = 0;
    for (const auto& c : cases) {
        prompts.clear();
        client->ResetLoginState();
        client->OnLoginError(c.code);
        if (*c.image) {
            ASSERT_EQ(prompts.size(), 1u) << c.code;
            EXPECT_EQ(prompts[0].image, c.image) << c.code;
            EXPECT_NE(prompts[0].qtf.find(c.text), std::string::npos) << c.code << ": " << prompts[0].qtf;
            EXPECT_EQ(prompts[0].owner, peer().loginWindow().Get()) << c.code;
        } else {
            EXPECT_TRUE(prompts.empty()) << c.code;
        }
        if (c.code != 4096) ++counted;
        if (c.code == 4096) continue;  // counts as no error of the attempt
        std::string captchaUrl = peer().authCodeWindow() ? peer().authCodeWindow()->picture.GetUrl().ToString() : "";
        client->OnLoginError(c.code);  // a second error of the same attempt
        if (peer().authCodeWindow()) {
            EXPECT_EQ(peer().authCodeWindow()->picture.GetUrl().ToString(), captchaUrl) << "one picture per attempt";
        }
        EXPECT_EQ(prompts.size(), *c.image ? 1u : 0u) << c.code << ": only the first error of an attempt is told";
    }
    ASSERT_TRUE(peer().authCodeWindow());
    EXPECT_FALSE(peer().authCodeWindow()->picture.GetUrl().IsEmpty());
    EXPECT_TRUE(WaitForReports("/stat", counted));
    EXPECT_EQ(Reports("/stat", "event=200015&val="), size_t(counted)) << "each counted error is reported";
}

TEST_F(Upkeep, SiteErrorsReachTheUser) {
    ASSERT_TRUE(AutoLogin("alice", "wrong"));
    ASSERT_TRUE(pump->Until([&] { return !prompts.empty(); }));
    EXPECT_NE(prompts[0].qtf.find("找回密码"), std::string::npos) << PromptTexts();
    EXPECT_FALSE(client->IsLoggedIn());

    // bob always needs a captcha: the window asks for one, and the code lets him in.
    prompts.clear();
    ASSERT_TRUE(AutoLogin("bob", "demo-bob-2"));
    ASSERT_TRUE(pump->Until([&] { return bool(peer().authCodeWindow()); })) << PromptTexts();
    EXPECT_TRUE(prompts.empty());
    auto picture = sim->ProxyGet("captcha", "/getcode.do?t=IM_game_login&rnd=1");
    std::string token;
    for (const auto& [name, value] : picture.headers)
        if (name == "Set-Cookie" && value.rfind("ick=", 0) == 0) token = value.substr(4, value.find(';') - 4);
    std::string code = sim->ProxyGet("www", "/__login/captcha?token=" + token).body;
    ASSERT_FALSE(code.empty());
    client->LoginWithAuthCode(code, "IM_game_login", token);
    ASSERT_TRUE(pump->Until([&] { return client->IsLoggedIn(); })) << PromptTexts();
    EXPECT_FALSE(peer().authCodeWindow()) << "the captcha window goes with the login";
}

// Invalid passport results every 15 s: the first re-login at once, the next only 40 s after the
// one before, at most three, then the "cterror" alert at each further invalid result until a
// valid one starts the count again.
TEST_F(Upkeep, PassportChecksLogInAgainAtMostThreeTimes) {
    LogInAlice();
    // The checks and logins this starts never answer here: the script gives the results.
    peer().webLogin()->requestTimeoutMs = 1 << 30;
    sim->SetFault(sitesim::FaultSpec("/passport/verify").Hang());
    sim->SetFault(sitesim::FaultSpec("/RL.do").Hang());
    const struct {
        kit::dword advance;
        int result;
        bool relogin;
        int count;
    } script[] = {
        {15000, 2, true, 1},   // at once
        {15000, 2, false, 1},  // 15 s after the last: too soon
        {30000, 2, true, 2},   // 45 s after
        {40000, 2, true, 3},   // 40 s after
        {40000, 2, false, 4},  // three already: "cterror"
        {15000, 2, false, 5},  // "cterror"
        {15000, 0, false, 0},  // valid: the count starts again
        {40000, 2, true, 1},
    };
    int step = 0;
    for (const auto& s : script) {
        ++step;
        pump->Step(s.advance);
        peer().reloginActive() = false;
        client->OnReloginCountdown(s.result);
        EXPECT_EQ(peer().reloginActive(), s.relogin) << "step " << step;
        EXPECT_EQ(peer().reloginCount(), s.count) << "step " << step;
    }
    EXPECT_TRUE(WaitForReports("/alert", 2));
    EXPECT_EQ(Reports("/alert", "200502"), 2u) << "cterror";
    sim->ClearFaults();
    sim->Release();
}

TEST_F(Upkeep, AStalledPassportCheckIsNeverStacked) {
    LogInAlice();
    sim->SetFault(sitesim::FaultSpec("/passport/verify").Hang());
    pump->Step(kPassportCheckMs);
    ASSERT_TRUE(sim->WaitForHits("/passport/verify", 1));
    pump->Step(kPassportCheckMs);
    pump->Step(kPassportCheckMs);
    EXPECT_EQ(sim->Hits("/passport/verify"), 1) << "no new check while one runs";
    pump->Step(peer().webLogin()->requestTimeoutMs);  // the check gives up: result 3
    ASSERT_TRUE(pump->Until([&] { return Reports("/alert", "200501") == 1; })) << "ctdown";
    sim->ClearFaults();
    sim->Release();
    pump->Step(kPassportCheckMs);
    EXPECT_TRUE(sim->WaitForHits("/passport/verify", 2)) << "checked again 15 s later";
    EXPECT_TRUE(client->IsLoggedIn());
}

TEST_F(Upkeep, AnInvalidSessionLogsInAgain) {
    LogInAlice();
    std::string ticket = peer().webLogin()->ticket;
    sim->ProxyGet("www", "/__login/invalidate?uid=10001");
    pump->Step(kPassportCheckMs);
    ASSERT_TRUE(pump->Until([&] { return peer().webLogin()->ticket != ticket && !peer().reloginActive(); }));
    EXPECT_EQ(sim->Hits("/RL.do"), 2);
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_EQ(TabCookies(), std::vector<std::string>{client->GetCookieText().ToString()}) << "the pages got the new ticket";
    EXPECT_NE(client->GetCookieText().ToString().find("t=" + peer().webLogin()->ticket), std::string::npos);
}

TEST_F(Upkeep, APageThatLoggedOutAsksOnce) {
    LogInAlice();
    client->SetLastPageUrl("http://evil.test/");
    client->CheckWebLogout("id=10001");
    EXPECT_FALSE(peer().webLogoutPrompt()) << "a page off the site does not count";
    client->SetLastPageUrl("http://g.site.test/105/");
    client->CheckWebLogout("id=10001; t=" + peer().webLogin()->ticket);
    EXPECT_FALSE(peer().webLogoutPrompt()) << "the ticket cookie is there";
    client->CheckWebLogout("id=10001; other=1");
    ASSERT_TRUE(peer().webLogoutPrompt());
    ctrls::ModelessPrompt* first = peer().webLogoutPrompt();
    client->CheckWebLogout("id=10001");
    EXPECT_EQ(peer().webLogoutPrompt().Get(), first) << "one question at a time";

    // "确定": the same account logs in again and the page opens afterwards.
    first->button[0].WhenAction();
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_FALSE(peer().webLogoutPrompt());
    ASSERT_TRUE(pump->Until([&] { return sim->Hits("/RL.do") == 2 && peer().pendingUrl().empty(); }));
    EXPECT_EQ(Tabs().back(), "http://g.site.test/105/");

    // "切换帐号": the session ends, the login window comes.
    client->CheckWebLogout("id=10001");
    ASSERT_TRUE(peer().webLogoutPrompt());
    peer().webLogoutPrompt()->button[1].WhenAction();
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_FALSE(client->IsLoggedIn());
    EXPECT_FALSE(peer().mainWindow());
    EXPECT_TRUE(peer().loginWindow());
    EXPECT_EQ(sim->Hits("/RL.do"), 2) << "no further login";
}

TEST_F(Upkeep, AFailedPageProbesTheSite) {
    LogInAlice();
    const struct {
        const char* page;
        int failingProbes;
        std::vector<std::string> hosts;
        bool connectionPrompt;
    } cases[] = {
        {"http://apps.site.test/farm/", 0, {"apps.site.test", "site.test"}, false},
        {"http://site.test/x", 1, {"g.site.test", "site.test"}, false},
        {"http://site.test/x", 2, {"g.site.test", "site.test"}, true},
        {"http://evil.test/x", 0, {}, false},
    };
    for (const auto& c : cases) {
        sim->Clear();
        prompts.clear();
        peer().ignoreLoginDone() = false;
        for (int i = 0; i < c.failingProbes; ++i)
            sim->SetFault(sitesim::FaultSpec("/").Host(c.hosts[size_t(1 - i)]).Status(500));
        client->KeepSessionAlive(c.page);
        ASSERT_TRUE(pump->Until([&] { return !peer().siteProbe() || peer().siteProbe()->Pending() == 0; })) << c.page;
        std::vector<std::string> hosts;
        for (const auto& r : sim->Requests("/")) hosts.push_back(r.host);
        std::sort(hosts.begin(), hosts.end());
        EXPECT_EQ(hosts, c.hosts) << c.page;
        EXPECT_EQ(!prompts.empty(), c.connectionPrompt) << c.page << " " << PromptTexts();
        if (c.connectionPrompt) {
            EXPECT_NE(prompts[0].qtf.find("连接失败"), std::string::npos);
        }
        sim->ClearFaults();
    }
}

}  // namespace
}  // namespace lobby::test

namespace lobby::test {
namespace {

TEST_F(Upkeep, ALogoutDuringALoginCancelsIt) {
    LogInAlice();
    sim->SetFault(sitesim::FaultSpec("/RL.do").Hang());
    peer().webLogin()->Login(peer().webLogin()->account);  // an automatic re-login, say
    ASSERT_TRUE(sim->WaitForHits("/RL.do", 2));
    Choose([&](kit::Bar& bar) { client->BuildSubDropMenu(bar); }, "切换帐号");
    sim->Release();
    sim->ClearFaults();
    for (int round = 0; round < 3; ++round) {  // the form's answer, its redirect, the completion
        ASSERT_TRUE(pump->jobs.WaitEnded(pump->jobs.Started(), std::chrono::seconds(60)));
        pump->Step();
        pump->Settle();
    }
    pump->Step(peer().webLogin()->requestTimeoutMs);
    EXPECT_FALSE(client->IsLoggedIn()) << "the abandoned login never completes";
    EXPECT_FALSE(peer().mainWindow());
    EXPECT_TRUE(prompts.empty()) << "nor fails: " << PromptTexts();
}

}  // namespace
}  // namespace lobby::test
