// The client's session against sitesim: login completion, re-login, logout, the duplicate-login
// guard, the downloads and what they fill, reminders of the session, and quitting.
#include <gtest/gtest.h>

#include "lobby/applist/AppDownloader.h"
#include "lobby/client/SessionTexts.h"

#include "lobby/login/LoginWindow.h"
#include "lobby/login/OutofDateWindow.h"
#include "lobby/reminderpopup/ReminderPopUp.h"
#include "lobby/reminders/AppTimerManager.h"
#include "lobby/reminders/ReminderWindows.h"
#include "lobby/client/test/ClientHarness.h"
#include "lobby/profile/Userdownload.h"

namespace lobby::test {
namespace {

using Session = ClientTest;

TEST_F(Session, ALoginFillsTheSession) {
    ASSERT_TRUE(peer().loginWindow() == nullptr);
    LogInAlice();
    tavlin::WebLogin& login = *peer().webLogin();
    EXPECT_EQ(login.uid, 10001);
    // The expected text is built from the parts again, so a change in the order, the domain or the
    // "Xeferer" value of the cookies fails here.
    EXPECT_EQ(client->GetCookieText(), BuildCookieText(login.ticket, "10001", client->MakeXefererValue(), "site.test"));
    ASSERT_TRUE(peer().mainWindow());
    EXPECT_FALSE(peer().loginWindow()) << "the login window goes with the login";
    EXPECT_EQ(Tabs(), std::vector<std::string>{"http://gadget.site.test/zuviduzedu/hot"});
    EXPECT_EQ(peer().mainWindow()->GetStore(), peer().store().get());
    EXPECT_EQ(peer().store()->name, "10001");
    EXPECT_EQ(peer().store()->apps.size(), 3u) << "the menu list";
    ASSERT_TRUE(peer().reminders() && peer().reminders()->Manager()) << "reminders fire once the catalogue is in";
    EXPECT_TRUE(peer().accountNameMutex().IsHeld() && peer().accountIdMutex().IsHeld());
    // The user id is locked under a prefix of its own. Were it locked under the account prefix,
    // the lock for id 10001 would also shut out an account whose name is "10001".
    EXPECT_FALSE(NamedMutex(kAccountMutexPrefix).Exists("10001")) << "an account named like the user id is free";

    // The profile came with the cookies of the session, "Xeferer" among them.
    ASSERT_TRUE(pump->Until([&] { return peer().store()->userName == "alice"; }));
    // The wait above ends when the profile's user name is in the store, so the request that
    // brought it is recorded by now; back() takes the latest one.
    auto profile = sim->Requests("/login.do");
    ASSERT_FALSE(profile.empty());
    std::string cookies = profile.back().Header("Cookie");
    EXPECT_NE(cookies.find("Xeferer=" + client->MakeXefererValue()), std::string::npos) << cookies;
    EXPECT_NE(cookies.find("t=" + login.ticket), std::string::npos) << cookies;

    // The saved account records the login.
    tavlin::Account* saved = peer().accounts()->Find("alice");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->uid, 10001);
    EXPECT_FALSE(kit::IsNull(saved->logintime));

    // The configuration request may still be under way when the login completes, hence the wait
    // instead of a plain count.
    EXPECT_TRUE(pump->Until([&] { return sim->Hits("/zuviduzedu/config") > 0; }));
    EXPECT_EQ(Reports("/stat", "200001"), 1u) << "one \"login\" report";
    EXPECT_TRUE(prompts.empty()) << PromptTexts();
}

TEST_F(Session, AReLoginRefreshesThePagesOnly) {
    LogInAlice();
    MainWindow* main = peer().mainWindow();
    // A copy is kept because the text changes with the ticket: the wait below takes the first
    // difference as the sign that the second login is complete.
    const std::string before = client->GetCookieText().ToString();
    // Set before the login, as the address is opened and cleared by the login's completion.
    peer().pendingUrl() = "http://g.site.test/105/";
    peer().webLogin()->Login(peer().webLogin()->account);
    ASSERT_TRUE(pump->Until([&] { return client->GetCookieText().ToString() != before; }));
    EXPECT_EQ(peer().mainWindow().Get(), main) << "the same main window";
    // Two tabs are expected: the hot page left by the first login and the pending address opened
    // by this one. The old tab must carry the new cookies too, not just the tab made after the
    // change.
    EXPECT_EQ(TabCookies(), std::vector<std::string>(2, client->GetCookieText().ToString())) << "the tabs get the new ticket";
    EXPECT_EQ(Tabs().back(), "http://g.site.test/105/") << "the pending address opens";
    EXPECT_TRUE(peer().pendingUrl().empty());
    EXPECT_EQ(Reports("/stat", "200001"), 1u) << "no second \"login\"";
}

TEST_F(Session, SwitchingAccountsEndsTheSessionAndSavesItsReminders) {
    LogInAlice();
    // Due in 3600 seconds, so that it is still waiting when the account is switched and must be
    // found on disk afterwards.
    AppTimer reminder{101, kit::GetSysTime() + 3600, 0, "boss fight", "星海传说"};
    peer().store()->AddAppTimer(reminder);
    Choose([&](kit::Bar& bar) { client->BuildSubDropMenu(bar); }, "切换帐号");
    EXPECT_FALSE(client->IsLoggedIn());
    EXPECT_FALSE(peer().mainWindow());
    EXPECT_FALSE(peer().store());
    EXPECT_FALSE(peer().reminders());
    ASSERT_TRUE(peer().loginWindow());
    EXPECT_TRUE(peer().loginWindow()->IsShown());
    EXPECT_FALSE(peer().accountNameMutex().IsHeld());

    // A second DataManager on the same user id reads the saved data. The client's own store is
    // already gone, so the reminder found here can only come from what was written.
    DataManager reread("10001");
    reread.Load();
    ASSERT_TRUE(reread.FindAppTimers(101));
    EXPECT_EQ(reread.FindAppTimers(101)->size(), 1u) << "the reminder was saved before the store went";
    EXPECT_EQ(Reports("/stat", "200003"), 1u) << "one \"logout\" report";
}

// Two rounds are needed: a connection added at sign-in and left behind by the switch of account
// would make the count 2 in the second round, while the first would still show 1.
TEST_F(Session, SigningInAgainKeepsOneHeadPictureConnection) {
    for (int round = 0; round < 2; ++round) {
        LogInAlice();
        ASSERT_TRUE(pump->Until([&] { return !client->GetProfileUserName().empty(); }));
        ASSERT_TRUE(peer().headImage());
        EXPECT_EQ(peer().headImage()->SignalLoaded.connection_count(), 1u) << "sign-in " << round + 1;
        Choose([&](kit::Bar& bar) { client->BuildSubDropMenu(bar); }, "切换帐号");
    }
}

// Another process holds the account (by name, or by user id): the login is refused over the
// login window and logged out again.
TEST_F(Session, AnAccountLoggedInElsewhereIsRefused) {
    // The two refusals differ only by the trailing blank of the second text, which tells whether
    // the name lock or the user id lock stopped the login.
    const struct {
        const char* lock;
        std::string text;
        const char* prefix;
    } cases[] = {{"alice", kAccountRefusedText, kAccountMutexPrefix},
                 {"10001", std::string(kAccountRefusedText) + " ", kUserIdMutexPrefix}};
    for (const auto& c : cases) {
        prompts.clear();
        // Made inside the loop so that the name lock of the first case is not held during the
        // second; otherwise the name would be refused before the user id is looked at.
        NamedMutex elsewhere{c.prefix};
        ASSERT_TRUE(elsewhere.Create(c.lock));
        peer().ignoreLoginDone() = false;
        tavlin::Account alice;
        alice.name = "alice";
        alice.passwd = "demo-alice-1";
        peer().webLogin()->Login(alice);
        ASSERT_TRUE(pump->Until([&] { return !prompts.empty(); })) << c.lock;
        EXPECT_EQ(prompts[0].qtf, c.text);
        EXPECT_EQ(prompts[0].image, "information");
        EXPECT_FALSE(client->IsLoggedIn()) << c.lock;
        EXPECT_FALSE(peer().store()) << c.lock;
        EXPECT_FALSE(peer().mainWindow()) << c.lock;
        EXPECT_TRUE(peer().loginWindow()) << c.lock;
        // The web login itself must be logged out as well. The client refuses the session after
        // the site has accepted the password, so leaving it would keep a login that no window
        // shows.
        EXPECT_FALSE(peer().webLogin()->IsLoggedIn()) << c.lock;
    }
    // A refused login must not even create the user's store file, which belongs to the process
    // that holds the account.
    EXPECT_FALSE(std::filesystem::exists(DataManager::GetDbPath("10001")));
}

TEST_F(Session, AnAutomaticLoginOfAnAccountRunningElsewhereIsNotPosted) {
    NamedMutex elsewhere{kAccountMutexPrefix};
    ASSERT_TRUE(elsewhere.Create("alice"));
    EXPECT_FALSE(AutoLogin("alice", "demo-alice-1"));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].qtf, kAccountRefusedText);
    // Gives a wrongly posted login time to reach the site; without it, zero hits could merely mean
    // that the request had not arrived yet.
    pump->Settle();
    EXPECT_EQ(sim->Hits("/RL.do"), 0);
}

TEST_F(Session, ConfigurationSetsTheFriendRequestInterval) {
    // The setting is in minutes and the interval in milliseconds: 7 * 60 * 1000 = 420000. In the
    // last case the site would offer 7 minutes too, but four answers of status 500 keep it from
    // being read, so the default is expected.
    const struct {
        const char* what;
        std::string control;
        int failures;
        std::int64_t interval;
    } cases[] = {
        {"7 minutes", "/__gameservice/config?minutes=7", 0, 420000},
        {"0 gives the default", "/__gameservice/config?minutes=0", 0, kDefaultFriendInterval},
        {"four failures give the default", "/__gameservice/config?minutes=7", 4, kDefaultFriendInterval},
    };
    LogInAlice();
    for (const auto& c : cases) {
        sim->ProxyGet("gadget", c.control);
        if (c.failures) sim->SetFault(sitesim::FaultSpec("/zuviduzedu/config").Status(500).Times(c.failures));
        // No case expects 1, so it marks "not set yet": the wait ends once the download, or its
        // giving up, has written an interval.
        peer().friendRequestInterval() = 1;
        client->StartConfigInfoDownload();
        ASSERT_TRUE(pump->Until([&] { return peer().friendRequestInterval() != 1; })) << c.what;
        EXPECT_EQ(peer().friendRequestInterval(), c.interval) << c.what;
        sim->ClearFaults();
    }
}

TEST_F(Session, RemindersOfTheSessionPopUp) {
    LogInAlice();
    AppTimer due{101, kit::GetSysTime(), 0, "boss fight", "星海传说"};
    ASSERT_TRUE(peer().mainWindow() && peer().mainWindow()->IsShown());
    client->ToggleBossKey();
    client->OnAppTimerFired(due);
    EXPECT_FALSE(peer().tipWindow()) << "nothing shows while the boss key hides the lobby";
    client->ShowMainWindow(true);
    client->OnAppTimerFired(due);
    client->OnAppTimerFired(AppTimer{105, kit::GetSysTime(), 0, "daily", "仙剑奇缘"});
    // Game 999 is not in the user's list. Of the three reminders fired since the lobby was shown
    // again, 101 and 105 are counted, which gives 2.
    client->OnAppTimerFired(AppTimer{999, kit::GetSysTime(), 0, "gone", "?"});
    ASSERT_TRUE(peer().tipWindow() && peer().tipWindow()->Get());
    EXPECT_EQ(peer().tipWindow()->Get()->GetCount(), 2) << "one pop-up holds both; a game not in the list is skipped";

    peer().tipWindow()->join(105);
    EXPECT_EQ(Tabs().back(), "http://g.site.test/105/");
    peer().tipWindow()->Get()->Close();
    EXPECT_FALSE(peer().tipWindow()->Get()) << "closed: the client deletes the pop-up";
    // The closed pop-up is deleted later, not inside Close. Running the deferred deletes here
    // makes sure the next reminder meets a client whose old pop-up is really gone.
    kit::Ctrl::ProcessDeferredDeletes();
    client->OnAppTimerFired(due);
    ASSERT_TRUE(peer().tipWindow()->Get()) << "the next reminder opens a new pop-up";
    EXPECT_EQ(peer().tipWindow()->Get()->GetCount(), 1);

    // Reminders that expired while the lobby was away: the notice comes 10 s after the load.
    client->OnExpiredTimers({due});
    // Stops one millisecond short of the delay and then takes the last one, so a notice that comes
    // early fails as surely as one that comes late.
    pump->Step(kExpiredNoticeDelayMs - 1);
    EXPECT_FALSE(peer().outOfDateWindow());
    pump->Step(1);
    ASSERT_TRUE(peer().outOfDateWindow());
    OutofDateWindow* notice = peer().outOfDateWindow();
    // The first call left one reminder in the list. Two more must give 2, since appending them
    // would give 3, and the same window must go on showing them.
    client->ShowExpiredTimers({due, due});
    EXPECT_EQ(peer().outOfDateWindow().Get(), notice) << "not made twice";
    EXPECT_EQ(peer().expiredTimers().size(), 2u) << "the list is replaced";
}

TEST_F(Session, QuitSavesAndClosesEverything) {
    LogInAlice();
    peer().store()->AddAppTimer(AppTimer{105, kit::GetSysTime() + 600, 0, "later", "仙剑奇缘"});
    client->OpenAboutWindow();
    client->CheckWebLogout("id=10001");  // no ticket cookie: the question opens
    client->SetLastPageUrl("http://g.site.test/105/");
    client->CheckWebLogout("id=10001");
    ASSERT_TRUE(peer().webLogoutPrompt());
    client->Quit();
    // Windows closed by Quit may still wait for their deletion, so the deferred deletes run before
    // the list of top windows is expected to be empty.
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_TRUE(kit::Ctrl::GetTopCtrls().empty()) << "nothing keeps the event loop running";
    // Read from disk by a new DataManager, so the reminder counts only if quitting saved it.
    DataManager reread("10001");
    reread.Load();
    EXPECT_TRUE(reread.FindAppTimers(105));
}

}  // namespace
}  // namespace lobby::test
