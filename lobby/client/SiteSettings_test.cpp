// The site's addresses come from the "site.*" settings: each one changed reaches what the lobby
// then requests, opens or shows, and requests to the site's hosts carry its Referer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/config/SettingKeys.h"
#include "lobby/browser/Browser.h"
#include "lobby/client/AppMain.h"
#include "lobby/client/MainWindowActions.h"
#include "lobby/client/SessionTexts.h"
#include "lobby/client/test/ClientHarness.h"
#include "lobby/friends/userlist.h"
#include "lobby/login/RegistrationWnd.h"
#include "lobby/mainwindow/MainWindow.h"
#include "net/cookie/CookieStore.h"

namespace lobby::test {
namespace {

// The settings are shared by the whole process. TearDown clears those listed here, so a setting
// that a test in this fixture changes must be in the table, or its value would leak into the tests
// that follow.
const qvbase::Setting<std::string>* const kSiteSettings[] = {
    &qvbase::kSiteDomain,          &qvbase::kSiteDomains,      &qvbase::kSitePayPrefixes,
    &qvbase::kSiteGameHost,        &qvbase::kSiteGadgetRoot,   &qvbase::kSiteHomePage,
    &qvbase::kSiteGameListPage,    &qvbase::kSiteRegistrationHost, &qvbase::kSitePasswordPage,
    &qvbase::kSiteSecurityPage,    &qvbase::kSiteRoot,         &qvbase::kSiteWww,
    &qvbase::kSiteApp,             &qvbase::kSiteApps,         &qvbase::kSitePassportRoot,
    &qvbase::kSiteXefererCheck,
};

// Lets a test change the site settings and then make a client from them. The order is Set,
// Restart, then the check: a client that exists already was made from the earlier values.
class SiteSettings : public ClientTest {
protected:
    // The base fixture goes first, while the settings and the network its client ran with are
    // still in place; only then are they put back.
    void TearDown() override {
        ClientTest::TearDown();
        for (const auto* setting : kSiteSettings) qvbase::Config::Instance().Set(setting->key, "");
        // Restart(true) started the network keeper from the changed site map. It is replaced by
        // one started without a site map, so later tests do not send this test's Referer.
        if (networkReplaced) {
            qvbase::HttpKeeper::Shutdown(10000);
            qvbase::HttpKeeper::Init("", 0, false);
        }
    }

    // A new client made from the settings as they are now, as the program makes it; with
    // network, the network keeper is started again from them first.
    void Restart(bool network = false) {
        // The old client and the windows it left for deferred deletion must be gone before the new
        // one is made, or two clients would exist at once.
        client.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        if (network) {
            // Pictures are cleared and reports finished before the keeper shuts down, so that
            // neither is left with work on a network about to be replaced.
            qvbase::CachedImageDownloader::Instance().Clear();
            FinishReports();
            qvbase::HttpKeeper::Shutdown(10000);
            StartNetwork(SiteMapFromSettings());
            networkReplaced = true;
        }
        client = std::make_unique<Client>();
        // The recorder belongs to the client object, so a new client needs it again; the checks
        // read the prompts from this list.
        client->SetPromptShower([this](const Client::PromptRequest& p) { prompts.push_back(p); });
    }
    void Set(const qvbase::Setting<std::string>& setting, const std::string& value) {
        qvbase::Config::Instance().Set(setting.key, value);
    }
    // Starts the demo account's login and waits until the site recorded a request for path.
    bool LogInUntilRequested(const std::string& path) {
        // Returns as soon as the request is recorded, which may be before the login completes.
        // Checks that need a session use LogIn instead.
        return AutoLogin("alice", "demo-alice-1") && pump->Until([&] { return sim->Hits(path) > 0; });
    }
    bool LogIn() { return AutoLogin("alice", "demo-alice-1") && pump->Until([&] { return client->IsLoggedIn(); }); }

    bool networkReplaced = false;
};

TEST_F(SiteSettings, EachSettingReachesWhatTheLobbyAsksFor) {
    struct Case {
        const qvbase::Setting<std::string>& setting;
        std::string value;
        std::function<void()> check;  // with a new client made after the setting changed
    };
    const Case cases[] = {
        {qvbase::kSiteWww, "http://www2.site.test/",
         [&] {
             // The request for the login is enough here: its host shows the setting, and the login
             // need not succeed.
             ASSERT_TRUE(LogInUntilRequested("/RL.do"));
             EXPECT_EQ(sim->Requests("/RL.do")[0].host, "www2.site.test");
         }},
        {qvbase::kSiteDomain, "site2.test",
         [&] {
             ASSERT_TRUE(LogInUntilRequested("/RL.do"));
             EXPECT_NE(sim->Requests("/RL.do")[0].body.find("domain=site2.test"), std::string::npos);
         }},
        {qvbase::kSiteGadgetRoot, "http://gadget2.site.test",
         [&] {
             // One root address feeds both the menu list request and the page of the first tab, so
             // both are checked.
             ASSERT_TRUE(LogInUntilRequested("/getappmenulist.do"));
             EXPECT_EQ(sim->Requests("/getappmenulist.do")[0].host, "gadget2.site.test");
             EXPECT_EQ(Tabs(), std::vector<std::string>{"http://gadget2.site.test/zuviduzedu/hot"});
         }},
        {qvbase::kSitePassportRoot, "http://passport2.site.test",
         [&] {
             ASSERT_TRUE(LogIn());
             client->OpenUrl("http://www.site.test/help", 3, 0);
             ASSERT_EQ(launched.size(), 1u);
             // Only the start is compared, because the query after "?" carries values that are not
             // fixed here.
             EXPECT_EQ(launched[0].rfind("http://passport2.site.test/transfer.do?", 0), 0u) << launched[0];
         }},
        {qvbase::kSitePayPrefixes, "http://shop.site.test/",
         [&] {
             ASSERT_TRUE(LogIn());
             client->OpenUrl("http://shop.site.test/buy", 0, 0);
             EXPECT_EQ(launched.size(), 1u) << "a payment page opens in the user's browser";
         }},
        {qvbase::kSiteDomains, "site.test other-site.test",
         [&] {
             ASSERT_TRUE(LogIn());
             EXPECT_NE(client->MakeTransferUrl("http://www.other-site.test/"), "http://www.other-site.test/");
             EXPECT_EQ(client->MakeTransferUrl("http://www.site2.test/"), "http://www.site2.test/");
         }},
        {qvbase::kSiteHomePage, "http://www2.site.test/",
         [&] {
             Choose([&](kit::Bar& b) { client->BuildSubDropMenu(b); }, "进入澜星网");
             EXPECT_EQ(launched, std::vector<std::string>{"http://www2.site.test/"});
         }},
        {qvbase::kSiteGameListPage, "http://app.site.test/list2",
         [&] {
             ASSERT_TRUE(LogIn());
             // The demo account's list does not hold 4242, so the prompt for a deleted game opens,
             // and its link is where the setting shows.
             client->OpenApp(4242);
             ASSERT_EQ(prompts.size(), 1u);
             EXPECT_NE(prompts[0].qtf.find("[^http://app.site.test/list2^"), std::string::npos) << PromptTexts();
         }},
        {qvbase::kSiteRegistrationHost, "http://reg2.site.test",
         [&] {
             client->OpenRegistration();
             ASSERT_TRUE(peer().registrationWindow());
             EXPECT_EQ(peer().registrationWindow()->browser.GetPendingUrl().ToString().rfind("http://reg2.site.test/qv6242.do?", 0), 0u);
         }},
        {qvbase::kSitePasswordPage, "http://www.site.test/find-password",
         [&] {
             ASSERT_TRUE(AutoLogin("alice", "wrong"));
             ASSERT_TRUE(pump->Until([&] { return !prompts.empty(); }));
             EXPECT_NE(prompts[0].qtf.find("[^http://www.site.test/find-password^ 找回密码]"), std::string::npos)
                 << PromptTexts();
         }},
        {qvbase::kSiteSecurityPage, "http://safe2.site.test/centre",
         [&] {
             // Code 256 is the one whose message links to the security page. Passing it straight
             // to the client spares a login that fails in that way.
             client->OnLoginError(256);
             ASSERT_EQ(prompts.size(), 1u);
             EXPECT_NE(prompts[0].qtf.find("[^http://safe2.site.test/centre^ 安全中心]"), std::string::npos) << PromptTexts();
         }},
        {qvbase::kSiteRoot, "http://root2.site.test/",
         [&] {
             ASSERT_TRUE(LogIn());
             // This setting and the next two are seen only through the cookie store: after a
             // login, the cookies kept for the address must include "Xeferer".
             EXPECT_NE(net::Cookies().GetCookieHeader("http://root2.site.test/").find("Xeferer="), std::string::npos);
         }},
        {qvbase::kSiteApp, "http://app2.site.test/",
         [&] {
             ASSERT_TRUE(LogIn());
             EXPECT_NE(net::Cookies().GetCookieHeader("http://app2.site.test/").find("Xeferer="), std::string::npos);
         }},
        {qvbase::kSiteApps, "http://apps2.site.test/",
         [&] {
             ASSERT_TRUE(LogIn());
             EXPECT_NE(net::Cookies().GetCookieHeader("http://apps2.site.test/").find("Xeferer="), std::string::npos);
         }},
        {qvbase::kSiteXefererCheck, "0123456789abcdef0123456789abcdef",
         [&] {
             ASSERT_TRUE(LogIn());
             // The expected value is worked out after the login, since the ticket is part of what
             // is hashed. A client still using the former check text would give other digits.
             const std::string want = XefererValue("0123456789abcdef0123456789abcdef", &peer().webLogin()->ticket);
             EXPECT_NE(net::Cookies().GetCookieHeader("http://www.site.test/").find("Xeferer=" + want), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.key);
        // The checks take element 0 of the recorded requests and expect exact numbers of prompts
        // and launched addresses, so the leftovers of the previous case must go first. The site's
        // login state and the cookies are reset for the same reason.
        sim->Clear();
        sim->ProxyGet("www", "/__login/reset");
        net::Cookies().Clear();
        launched.clear();
        prompts.clear();
        Set(c.setting, c.value);
        Restart();
        c.check();
        // The client ends before its setting is cleared, so it never runs with a value other than
        // the one it was made from.
        client.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        Set(c.setting, "");
    }
}

TEST_F(SiteSettings, TheGameHostSettingNamesTheGamesOnThatHost) {
    Set(qvbase::kSiteGameHost, "play.site.test");
    Restart();
    LogInAlice();
    client->OpenUrl("http://play.site.test/101/", 0, 0);
    MainWindow* main = peer().mainWindow();
    ASSERT_TRUE(main && peer().mainActions());
    // An opened address gets the last tab, after the one the login made.
    Browser* game = main->GetTabBrowser(main->GetTabCount() - 1);
    ASSERT_TRUE(game);
    // Tells the tab its document address directly, without a page being loaded. The host equals
    // the game host setting, so the first part of the path, "101", becomes the game key.
    game->OnDocumentUrl("http://play.site.test/101/");
    EXPECT_EQ(game->gameKey, "101");

    // Clears the record so that the players request read below as element 0 is the one made by
    // adding a friend.
    sim->Clear();
    main->WhenAddFriend(game);
    ASSERT_TRUE(peer().mainActions()->actions.addFriendWnd);
    ASSERT_TRUE(pump->Until([&] { return sim->Hits("/zuviduzedu/players") > 0; }));
    EXPECT_EQ(sim->Requests("/zuviduzedu/players")[0].body.rfind("game=101&", 0), 0u)
        << sim->Requests("/zuviduzedu/players")[0].body;
}

TEST_F(SiteSettings, RequestsToTheSiteCarryItsHomePageAsReferer) {
    struct Case {
        const char* domains;
        bool referer;  // on the statistics host, stat.site.test
    } cases[] = {{"", true}, {"old-site.test site.test", true}, {"old-site.test", false}};
    // stat.site.test lies under site.test, so the second list matches although another domain
    // comes first. With old-site.test alone it does not match: a host must be under a listed
    // domain, and sharing the ending "site.test" is not enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.domains);
        Set(qvbase::kSiteDomains, c.domains);
        Set(qvbase::kSiteHomePage, "http://www.site.test/lobby-home");
        // The Referer is decided by the network keeper, which takes the site map when it starts,
        // so a new client alone would not show the change.
        Restart(true);
        sim->Clear();
        LogInAlice();
        // At least one report must have arrived, or the loop below would run over an empty list
        // and pass without checking anything.
        ASSERT_TRUE(WaitForReports("/stat", 1));
        for (const auto& r : sim->Requests("/stat")) {
            ASSERT_EQ(r.host, "stat.site.test");
            EXPECT_EQ(r.HasHeader("Referer"), c.referer);
            if (c.referer) {
                EXPECT_EQ(r.Header("Referer"), "http://www.site.test/lobby-home");
            }
        }
        client.reset();
        // Ending the client may send reports of its own. They are finished here, so they cannot
        // arrive after the next case has cleared the record and be checked against the wrong
        // expectation.
        FinishReports();
    }
}

}  // namespace
}  // namespace lobby::test
