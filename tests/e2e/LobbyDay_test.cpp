// A user's day with the whole lobby: real processes against a private sitesim, driven through
// XTEST; and the lobby killed hard in the middle of its work, after which nothing it had
// committed is lost.
#include <gtest/gtest.h>
#include <cstdio>

#include "tests/e2e/LobbyDay.h"

namespace {

using e2e::LobbyDay;
using e2e::Saved;

using e2e::kAliceStore;

// Which of the settings window's two close-box choices shows its dot (-1: neither or both).
int ChosenExitMode(LobbyDay& day, const LobbyDay::Shown& settings) {
    auto dotted = [&](int y) {
        LobbyDay::Shown centre = settings;
        centre.a.x += 245, centre.a.y += y, centre.a.width = 1, centre.a.height = 1;
        std::string pixel = day.Picture(centre);
        return pixel.size() == 3 && static_cast<unsigned char>(pixel[1]) < 0xa0;  // not white or grey
    };
    bool stay = dotted(174), quit = dotted(193);
    return stay == quit ? -1 : quit ? 1 : 0;
}

// Waits until the settings window shows the choice: under load its picture reaches the screen
// a moment after the window maps, and until then the screen keeps what lay there before.
::testing::AssertionResult ShowsExitMode(LobbyDay& day, const LobbyDay::Shown& settings, int mode) {
    if (e2e::WaitUntil([&] { return ChosenExitMode(day, settings) == mode; }, 10000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the settings window shows " << ChosenExitMode(day, settings)
                                         << " (-1: neither or both), not " << mode;
}

class Day : public e2e::DayTest {};

TEST_F(Day, SignInCatalogueBossKeyQuitAndTheStoreKeepsTheSession) {
    day.Prepare({Saved("alice", "demo-alice-1")});  // remembered, no automatic login
    day.desktop.StartTray();
    pid_t pid = day.StartLobby();
    ASSERT_GT(pid, 0);

    // The login window offers the saved account; Enter signs it in.
    // The window is looked up again on each try: a window may map before it takes its size.
    LobbyDay::Shown login;
    auto isLogin = [](const LobbyDay::Shown& s) { return s.a.width >= 200 && s.a.width < 600; };
    ASSERT_TRUE(day.WaitWindow(pid, isLogin, login)) << day.Log();
    EXPECT_TRUE(e2e::WaitUntil([&] { return day.WaitWindow(pid, isLogin, login, 0) && day.Colours(login) >= 16; }))
        << "a painted, skinned login window";
    day.Screenshot(LobbyDay::PicturePath("login"), login);
    testsupport::XMovePointer(day.X(), login.cx(), login.cy());
    day.Key(XK_Return);

    // Signed in: the main window with the catalogue and its icons.
    ASSERT_TRUE(day.WaitLogged(pid, "session started")) << day.Log();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready")) << day.Log();
    LobbyDay::Shown main;
    ASSERT_TRUE(day.WaitLargeWindow(pid, main)) << "the main window";
    EXPECT_TRUE(day.desktop.WaitShown(pid, true));
    EXPECT_TRUE(day.WaitPainted(main));
    day.Screenshot(LobbyDay::PicturePath("main"), main);

    // The boss key hides every window of the lobby; its tray icon brings them back.
    ASSERT_TRUE(day.WaitLogged(pid, "boss key registered"));
    day.Key(XK_w, {XK_Alt_L});
    EXPECT_TRUE(day.desktop.WaitShown(pid, false)) << "hidden by the boss key\n" << day.Log();
    int trayX = 0, trayY = 0;
    ASSERT_TRUE(e2e::WaitUntil([&] { return day.desktop.TrayIconCentre(pid, trayX, trayY); }));
    day.Click(trayX, trayY);
    EXPECT_TRUE(day.desktop.WaitShown(pid, true)) << "back from the tray\n" << day.Log();

    // The tray icon's menu: "退出" quits.
    day.Click(trayX, trayY, 3);
    LobbyDay::Shown menu;
    ASSERT_TRUE(day.WaitWindow(pid, [&](const LobbyDay::Shown& s) { return s.w != main.w; }, menu)) << "the tray menu";
    day.WaitStill(menu);
    day.Click(menu.a.x + 40, menu.a.y + menu.a.height - 14);
    EXPECT_EQ(lobbyapp::ExitCodeOf(testsupport::WaitChild(pid)), 0) << day.Log();
    ExpectCleanEnd();

    // What the session wrote, as the next one opens it.
    auto store = day.OpenStore(kAliceStore);
    EXPECT_FALSE(store->groupTree.subgroups.empty()) << "the catalogue's groups";
    EXPECT_EQ(store->userName, "alice");
}

// The rest of the day through the lobby's own windows and menus: a reminder set on a game's tab
// fires (the lobby's clock runs an hour a second here); the settings window changes how the close
// box ends the lobby, which the next start shows again; the menu's "退出" quits, and so does the
// session's end while a menu is open.
TEST_F(Day, ReminderSettingsAndQuitThroughTheMenu) {
    day.Prepare({Saved("alice", "demo-alice-1", true)});
    pid_t pid = day.StartLobby();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready")) << day.Log();
    LobbyDay::Shown main;
    ASSERT_TRUE(day.WaitLargeWindow(pid, main));
    day.WaitStill(main);
    auto other = [&](int minWidth, int maxWidth) {
        return [&main, minWidth, maxWidth](const LobbyDay::Shown& s) {
            return s.w != main.w && s.a.width >= minWidth && s.a.width <= maxWidth;
        };
    };
    auto at = [](const LobbyDay::Shown& s, int x, int y) { return std::pair{s.a.x + x, s.a.y + y}; };
    auto click = [&](std::pair<int, int> p) { day.Click(p.first, p.second); };

    // 星海传说, one of alice's own games, in a tab; its toolbar's reminder button opens the
    // set-reminder window, where a reminder one minute ahead is set.
    click(at(main, 100, 88));
    day.Type("xh");
    LobbyDay::Shown popup;
    ASSERT_TRUE(day.WaitWindow(pid, other(1, 10000), popup)) << "the search pop-up";
    day.WaitStill(popup);
    day.Key(XK_Return);
    ASSERT_TRUE(day.site.WaitForHits("/101/", 1, std::chrono::seconds(60))) << day.Log();
    ASSERT_TRUE(e2e::WaitUntil([&] { return day.Windows(pid).size() == 1; })) << "the pop-up closed";
    day.WaitStill(main, 1000);  // the toolbar takes clicks once the page has loaded
    click(at(main, 442, 85));
    LobbyDay::Shown setTimer;
    ASSERT_TRUE(day.WaitWindow(pid, other(370, 385), setTimer)) << "the set-reminder window\n" << day.Log();
    day.WaitStill(setTimer);
    click(at(setTimer, 200, 226));  // the minutes
    for (KeySym k : {XK_End, XK_BackSpace, XK_BackSpace, XK_1}) day.Key(k);
    click(at(setTimer, 168, 286));  // the text
    day.Type("lingjiang");
    click(at(setTimer, 243, 325));  // 确定
    LobbyDay::Shown fired;
    ASSERT_TRUE(day.WaitWindow(pid, other(330, 350), fired)) << "the reminder's pop-up\n" << day.Log();
    EXPECT_TRUE(day.WaitPainted(fired));
    day.Screenshot(LobbyDay::PicturePath("reminder"), fired);

    // The settings window from the main menu: "退出程序" for the close box, saved with 确定.
    auto openMenu = [&](LobbyDay::Shown& menu) {
        auto [x, y] = at(main, 899, 14);
        return day.ClickUntil(x, y, [&] { return day.WaitWindow(pid, other(100, 200), menu, 0); });
    };
    LobbyDay::Shown menu, settings;
    ASSERT_TRUE(openMenu(menu)) << "the main menu";
    click(at(menu, 40, 12));  // 系统设置
    ASSERT_TRUE(day.WaitWindow(pid, other(480, 495), settings)) << "the settings window\n" << day.Log();
    EXPECT_TRUE(ShowsExitMode(day, settings, 0));
    click(at(settings, 246, 193));  // 退出程序
    EXPECT_TRUE(ShowsExitMode(day, settings, 1));
    click(at(settings, 276, 359));  // 确定
    EXPECT_TRUE(e2e::WaitUntil([&] { return day.Windows(pid).size() == 2; })) << "closed (main window and pop-up)";
    auto savedExitMode = [&] {
        return testsupport::ReadText(day.Folder() + "/lobby.conf").find("exit_mode 1") != std::string::npos;
    };
    EXPECT_TRUE(savedExitMode()) << testsupport::ReadText(day.Folder() + "/lobby.conf");

    // Quit through the menu.
    ASSERT_TRUE(openMenu(menu));
    click(at(menu, 40, menu.a.height - 14));  // 退出
    EXPECT_EQ(lobbyapp::ExitCodeOf(testsupport::WaitChild(pid)), 0) << day.Log();
    ExpectCleanEnd();

    // The next start keeps the setting and shows it; the session's end closes an open menu.
    pid = day.StartLobby();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready")) << day.Log();
    ASSERT_TRUE(day.WaitLargeWindow(pid, main));
    day.WaitStill(main);
    ASSERT_TRUE(openMenu(menu));
    click(at(menu, 40, 12));
    ASSERT_TRUE(day.WaitWindow(pid, other(480, 495), settings));
    EXPECT_TRUE(ShowsExitMode(day, settings, 1)) << "\"退出程序\" chosen";
    click(at(settings, 276, 359));
    ASSERT_TRUE(e2e::WaitUntil([&] { return day.Windows(pid).size() == 1; }));
    ASSERT_TRUE(openMenu(menu));
    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    ExpectCleanEnd();
    EXPECT_TRUE(savedExitMode());
    auto store = day.OpenStore(kAliceStore);
    EXPECT_TRUE(store->timers[101].empty()) << "the fired reminder is not kept";
    std::vector<std::string> texts;
    store->LoadRemindTexts(texts);
    EXPECT_EQ(texts, std::vector<std::string>{"lingjiang"}) << "the reminder's text in the history";
}

// SIGKILL at moments spread over a session's first writes (the user's store is created and the
// catalogue written while the downloads arrive): every time, the next start opens the store and
// finishes its session, and the catalogue a finished session committed is there after a kill.
TEST_F(Day, KilledDuringStoreWritesLosesNothingCommitted) {
    day.Prepare({Saved("alice", "demo-alice-1", true)});
    for (int delayMs : {0, 15, 40, 80, 150}) {
        pid_t pid = day.StartLobby();
        ASSERT_TRUE(day.WaitLogged(pid, "session started")) << day.Log();
        poll(nullptr, 0, delayMs);
        kill(pid, SIGKILL);
        testsupport::WaitChild(pid);
        // The lock files die with the process; the hosts end with the lobby's windows.
        EXPECT_TRUE(e2e::WaitUntil([&] { return day.OurProcesses().empty(); }, 20000)) << delayMs;
        day.OpenStore(kAliceStore);  // opens (a damaged file would throw out of the test)
    }

    pid_t pid = day.StartLobby();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready")) << "a session after the kills\n" << day.Log();
    // The profile answer races the catalogue; its row is written before this line is logged.
    ASSERT_TRUE(day.WaitLogged(pid, "user data stored")) << day.Log();
    kill(pid, SIGKILL);  // after the commits
    testsupport::WaitChild(pid);
    auto store = day.OpenStore(kAliceStore);
    EXPECT_FALSE(store->groupTree.subgroups.empty()) << "the committed catalogue survives the kill";
    EXPECT_EQ(store->userName, "alice");
    ExpectCleanEnd();
}

// --- quits with pop-ups open, reminders kept at once ---------------------------------------

// The day's settings with one line changed: `from` (a line of Prepare's) becomes `to`.
void ChangeSetting(LobbyDay& day, const std::string& from, const std::string& to) {
    std::string path = day.Folder() + "/lobby.conf";
    std::string text = testsupport::ReadText(path);
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << text;
    testsupport::WriteText(path, text.replace(at, from.size(), to));
}

// The advertisements come at once here: a quit with their pop-up open ends the lobby at once,
// not at the pop-up's time-out, SIGTERM or the menu's "退出" alike, and a start right after signs the same account in.
TEST_F(Day, QuitWithTheAdvertisementOpenEndsAtOnceAndTheAccountSignsInAgain) {
    day.Prepare({Saved("alice", "demo-alice-1", true)});
    ChangeSetting(day, "clock-speed 3600", "clock-speed 3600\n    ads-delay-ms 0");
    for (bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "退出" : "SIGTERM");
        pid_t pid = day.StartLobby();
        ASSERT_TRUE(day.WaitLogged(pid, "session started")) << day.Log();
        EXPECT_FALSE(day.desktop.Logged(pid, "login refused: the account is logged in elsewhere"));
        LobbyDay::Shown main, ad;
        ASSERT_TRUE(day.WaitLargeWindow(pid, main));
        // The pop-up's size is the advertisement's, at least 268 × 201.
        auto isAd = [&](const LobbyDay::Shown& s) {
            return s.w != main.w && s.a.width >= 268 && s.a.width <= 400 && s.a.height >= 201 && s.a.height <= 300;
        };
        ASSERT_TRUE(day.WaitWindow(pid, isAd, ad)) << "the advertisement's pop-up\n" << day.Log();
        EXPECT_TRUE(day.WaitPainted(ad));
        if (!fromMenu) day.Screenshot(LobbyDay::PicturePath("advertisement"), ad);
        auto asked = std::chrono::steady_clock::now();
        if (fromMenu) {
            day.WaitStill(main);
            LobbyDay::Shown menu;
            ASSERT_TRUE(day.ClickUntil(main.a.x + 899, main.a.y + 14, [&] {
                return day.WaitWindow(pid, [&](const LobbyDay::Shown& s) {
                    return s.w != main.w && s.w != ad.w && s.a.width >= 100 && s.a.width <= 200;
                }, menu, 0);
            })) << "the main menu";
            day.Click(menu.a.x + 40, menu.a.y + menu.a.height - 14);  // 退出
        } else {
            kill(pid, SIGTERM);
        }
        EXPECT_EQ(lobbyapp::ExitCodeOf(testsupport::WaitChild(pid)), 0) << day.Log();
        // Before, the process lived on until the pop-up's own time-out (14 s and more); the bound
        // only tells that apart, with room for a loaded machine. The figure is printed.
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        std::printf("quit with the advertisement open took %lld ms\n", static_cast<long long>(took.count()));
        EXPECT_LT(took, std::chrono::seconds(10)) << took.count() << " ms\n" << day.Log();
        EXPECT_TRUE(day.desktop.Logged(pid, "shutdown: settings saved")) << day.Log();
        ExpectCleanEnd();
    }
    pid_t again = day.StartLobby();
    ASSERT_TRUE(day.WaitLogged(again, "session started")) << day.Log();
    EXPECT_FALSE(day.desktop.Logged(again, "login refused: the account is logged in elsewhere"));
    EXPECT_EQ(day.Stop(again), 0) << day.Log();
    ExpectCleanEnd();
}

// A reminder confirmed with 确定 is in the store a second later, killed or not (the lobby's
// clock runs at its own speed here, so the reminder is still pending).
TEST_F(Day, AReminderConfirmedSurvivesAKillASecondLater) {
    day.Prepare({Saved("alice", "demo-alice-1", true)});
    ChangeSetting(day, "clock-speed 3600", "");
    pid_t pid = day.StartLobby();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready")) << day.Log();
    LobbyDay::Shown main;
    ASSERT_TRUE(day.WaitLargeWindow(pid, main));
    day.WaitStill(main);
    auto at = [](const LobbyDay::Shown& s, int x, int y) { return std::pair{s.a.x + x, s.a.y + y}; };
    auto click = [&](std::pair<int, int> p) { day.Click(p.first, p.second); };
    auto other = [&](int minWidth, int maxWidth) {
        return [&main, minWidth, maxWidth](const LobbyDay::Shown& s) {
            return s.w != main.w && s.a.width >= minWidth && s.a.width <= maxWidth;
        };
    };

    // 星海传说 in a tab, its reminder button, a reminder in ten minutes.
    click(at(main, 100, 88));
    day.Type("xh");
    LobbyDay::Shown popup;
    ASSERT_TRUE(day.WaitWindow(pid, other(1, 10000), popup)) << "the search pop-up";
    day.WaitStill(popup);
    day.Key(XK_Return);
    ASSERT_TRUE(day.site.WaitForHits("/101/", 1, std::chrono::seconds(60))) << day.Log();
    ASSERT_TRUE(e2e::WaitUntil([&] { return day.Windows(pid).size() == 1; })) << "the pop-up closed";
    day.WaitStill(main, 1000);
    click(at(main, 442, 85));
    LobbyDay::Shown setTimer;
    ASSERT_TRUE(day.WaitWindow(pid, other(370, 385), setTimer)) << "the set-reminder window\n" << day.Log();
    day.WaitStill(setTimer);
    click(at(setTimer, 200, 226));  // the minutes
    for (KeySym k : {XK_End, XK_BackSpace, XK_BackSpace, XK_1, XK_0}) day.Key(k);
    click(at(setTimer, 168, 286));  // the text
    day.Type("kill");
    click(at(setTimer, 243, 325));  // 确定
    ASSERT_TRUE(e2e::WaitUntil([&] { return day.Windows(pid).size() == 1; })) << "the window closed";
    poll(nullptr, 0, 1000);
    kill(pid, SIGKILL);
    testsupport::WaitChild(pid);
    EXPECT_TRUE(e2e::WaitUntil([&] { return day.OurProcesses().empty(); }, 20000));

    auto store = day.OpenStore(kAliceStore);
    ASSERT_EQ(store->timers[101].size(), 1u) << "the confirmed reminder";
    EXPECT_EQ(store->timers[101][0].tip, "kill");
    ExpectCleanEnd();
}

}  // namespace
