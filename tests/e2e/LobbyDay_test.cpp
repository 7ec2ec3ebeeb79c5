// A user's day with the whole lobby: real processes against a private sitesim, driven through
// XTEST; and the lobby killed hard in the middle of its work, after which nothing it had
// committed is lost.
#include <gtest/gtest.h>

#include "tests/e2e/LobbyDay.h"

namespace {

using e2e::LobbyDay;
using e2e::Saved;

constexpr char kAliceStore[] = "10001";

class Day : public ::testing::Test {
protected:
    void SetUp() override {
        if (!day.desktop.Ready()) GTEST_SKIP() << "no private X server (Xvfb)";
        ASSERT_TRUE(day.site.Running()) << day.site.Error();
    }
    // At the end of every session: no process of ours is left, and no sanitizer spoke.
    void ExpectCleanEnd() {
        EXPECT_TRUE(e2e::WaitUntil([&] { return day.OurProcesses().empty(); }, 20000))
            << day.OurProcesses().size() << " lobby or tlbrowser processes remain";
        EXPECT_FALSE(day.SanitizerReported()) << day.Errors();
    }
    LobbyDay day;
};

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
    XTestFakeMotionEvent(day.X(), DefaultScreen(day.X()), login.cx(), login.cy(), CurrentTime);
    day.Key(XK_Return);

    // Signed in: the main window with the catalogue and its icons.
    ASSERT_TRUE(day.WaitLogged(pid, "session started")) << day.Log();
    ASSERT_TRUE(day.WaitLogged(pid, "catalogue ready")) << day.Log();
    LobbyDay::Shown main;
    ASSERT_TRUE(day.WaitLargeWindow(pid, main)) << "the main window";
    EXPECT_TRUE(day.desktop.WaitShown(pid, true));
    day.Screenshot(LobbyDay::PicturePath("main"), main);

    // The boss key hides every window of the lobby; its tray icon brings them back.
    ASSERT_TRUE(day.WaitLogged(pid, "boss key registered"));
    day.Key(XK_w, {XK_Alt_L});
    EXPECT_TRUE(day.desktop.WaitShown(pid, false)) << "hidden by the boss key\n" << day.Log();
    int trayX = 0, trayY = 0;
    ASSERT_TRUE(e2e::WaitUntil([&] { return day.desktop.TrayIconCentre(pid, trayX, trayY); }));
    day.Click(trayX, trayY);
    EXPECT_TRUE(day.desktop.WaitShown(pid, true)) << "back from the tray\n" << day.Log();

    EXPECT_EQ(day.Stop(pid), 0) << day.Log();
    ExpectCleanEnd();

    // What the session wrote, as the next one opens it.
    auto store = day.OpenStore(kAliceStore);
    EXPECT_FALSE(store->groupTree.subgroups.empty()) << "the catalogue's groups";
    EXPECT_EQ(store->userName, "alice");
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
    kill(pid, SIGKILL);  // after the commit
    testsupport::WaitChild(pid);
    auto store = day.OpenStore(kAliceStore);
    EXPECT_FALSE(store->groupTree.subgroups.empty()) << "the committed catalogue survives the kill";
    EXPECT_EQ(store->userName, "alice");
    ExpectCleanEnd();
}

}  // namespace
