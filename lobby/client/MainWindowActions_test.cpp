// The main window's requests reach their windows through the client: the game tabs' add-friend,
// reminder and repair buttons, the boss-key button, and the windows go with the main window.
#include <gtest/gtest.h>

#include "lobby/browser/Browser.h"
#include "lobby/client/MainWindowActions.h"
#include "lobby/client/test/ClientHarness.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/reminders/ReminderWindows.h"

namespace lobby::test {
namespace {

using Actions = ClientTest;

TEST_F(Actions, TabRequestsOpenTheirWindows) {
    LogInAlice();
    client->OpenUrl("http://g.site.test/101/", 0, 0);
    MainWindow* main = peer().mainWindow();
    ASSERT_TRUE(main && peer().mainActions());
    Browser* game = main->GetTabBrowser(main->GetTabCount() - 1);
    ASSERT_TRUE(game);
    game->OnDocumentUrl("http://g.site.test/101/");  // the host's report
    TabActions& actions = peer().mainActions()->actions;

    main->WhenRepair(game);
    ASSERT_TRUE(actions.repairWnd);
    EXPECT_TRUE(actions.repairWnd->IsOpen());

    main->WhenAddFriend(game);
    ASSERT_TRUE(actions.addFriendWnd);
    EXPECT_EQ(actions.addFriendWnd->GetGameKey(), "http://g.site.test/101/");
    EXPECT_EQ(actions.addFriendWnd->GetCookies(), client->GetCookieText());

    main->WhenGameTimer(game);
    EXPECT_TRUE(peer().reminders() && peer().reminders()->GetSetTimerWindow()) << "101 is in the user's list";

    // A batch sent: the next request within the interval shows the message, and switching
    // tabs closes it.
    actions.OnFriendBatchSent();
    actions.OnAddFriendWndClosed();
    main->WhenAddFriend(game);
    ASSERT_TRUE(actions.addFriendMsgWnd);
    main->OnActiveTabChanged();
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_FALSE(actions.addFriendMsgWnd);

    // The boss-key button hides the main window and the tab's windows with it.
    main->WhenBossKey();
    EXPECT_EQ(peer().hiddenByBossKey(), 2);
    EXPECT_FALSE(main->IsShown());
    EXPECT_FALSE(actions.repairWnd->IsShown());

    // The session's end takes the windows with the main window.
    kit::Ptr<FixGameWnd> repair = actions.repairWnd;
    client->Quit();
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_FALSE(peer().mainActions());
    EXPECT_FALSE(repair);
}

}  // namespace
}  // namespace lobby::test
