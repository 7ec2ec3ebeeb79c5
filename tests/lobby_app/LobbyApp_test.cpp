// The lobby program as users meet it: started, stopped, several at once with one boss key,
// killed hard and started again. Real processes on a private X server.
#include <gtest/gtest.h>

#include "tests/lobby_app/LobbyProcesses.h"

namespace {

using lobbyapp::ExitCodeOf;
using lobbyapp::LobbyDesktop;


class LobbyApp : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.Ready()) GTEST_SKIP() << "no private X server (Xvfb)";
    }
    LobbyDesktop desktop;
};

TEST_F(LobbyApp, StartsPaintedAndShutsDownInOrder) {
    pid_t pid = desktop.StartLobby().pid;
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(desktop.WaitShown(pid, true)) << desktop.LogText();
    XWindowAttributes a;
    Window w = desktop.ShownWindows(pid).front();
    ASSERT_TRUE(XGetWindowAttributes(desktop.X(), w, &a));
    int px = a.x + lobbyapp::kLoginProbeX, py = a.y + lobbyapp::kLoginProbeY;
    EXPECT_TRUE(lobbyapp::WaitUntil([&] { return desktop.Pixel(px, py) == lobbyapp::kLoginProbeColour; })) << "not painted";
    // The windows are painted with cairo alone: the display is opened without loading GL.
    std::string maps = testsupport::ReadText("/proc/" + std::to_string(pid) + "/maps");
    for (const char* gl : {"libGLX_", "libGL.so", "_dri.so", "libLLVM"})
        EXPECT_EQ(maps.find(gl), std::string::npos) << gl << " is loaded";

    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(pid)), 0);  // the session ends

    std::string log = desktop.LogText();
    const char* order[] = {"Startup, log begin  : ", "Quit", "shutdown: crash handler removed",
                           "shutdown: settings saved", "shutdown: image downloads cancelled",
                           "shutdown: network stopped", "shutdown: client destroyed", "shutdown: tick removed"};
    std::size_t at = 0;
    for (const char* line : order) {
        std::size_t found = log.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " missing or out of order in\n" << log;
        if (found != std::string::npos) at = found;
    }
    struct stat st;
    ASSERT_EQ(stat((desktop.DataFolder() + "/lobby.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::string conf = testsupport::ReadText(desktop.DataFolder() + "/lobby.conf");
    for (const char* entry : {"boss-key 589911", "boss-key-enabled 1", "no-trayicon 0", "notip_closewnd 0"})
        EXPECT_NE(conf.find(entry), std::string::npos) << entry << " in\n" << conf;
    EXPECT_EQ(conf.find("run"), std::string::npos) << "run-time keys are never saved";
}

TEST_F(LobbyApp, SettingsOfTheFileWinOverTheDefaults) {
    std::filesystem::create_directories(desktop.DataFolder());
    testsupport::WriteText(desktop.DataFolder() + "/lobby.conf",
                           "main\n{\n    boss-key abc\n    boss-key-enabled 0\n}\n");
    pid_t pid = desktop.StartLobby().pid;
    ASSERT_TRUE(desktop.WaitShown(pid, true));
    desktop.PressKey(XK_w, {XK_Alt_L});
    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(pid)), 0);
    EXPECT_FALSE(desktop.Logged(pid, "boss key registered")) << "the boss key is switched off";
    EXPECT_FALSE(desktop.Logged(pid, "boss key: windows hidden"));
    std::string conf = testsupport::ReadText(desktop.DataFolder() + "/lobby.conf");
    EXPECT_NE(conf.find("boss-key 589911"), std::string::npos) << "a key that is no number is replaced\n" << conf;
    EXPECT_NE(conf.find("boss-key-enabled 0"), std::string::npos) << conf;
    EXPECT_EQ(conf.find("no-trayicon"), std::string::npos) << "a readable file gets no start-up defaults";
}

// Three lobby processes with a tray: the first holds the boss key; Alt+W in any program hides
// every lobby window; each tray icon brings its own process's windows back; when the holder
// leaves, another process takes the key.
TEST_F(LobbyApp, OneBossKeyHidesEveryProcessAndTheTrayBringsThemBack) {
    desktop.StartTray();
    std::vector<pid_t> pids;
    int x = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        pids.push_back(desktop.StartLobby().pid);
        ASSERT_TRUE(lobbyapp::WaitUntil([&] { return desktop.TrayIconCentre(pids[i], x, y); }))
            << "tray icon " << i << " never docked";
        ASSERT_TRUE(desktop.WaitShown(pids[i], true));
        ASSERT_TRUE(desktop.WaitLogged(pids[i], i == 0 ? "boss key registered" : "boss key not registered"))
            << desktop.LogText();
    }

    desktop.PressKey(XK_w, {XK_Alt_L});
    for (pid_t pid : pids)
        EXPECT_TRUE(desktop.WaitShown(pid, false)) << pid << " still shows a window; "
                                                   << desktop.HotKeyState(XK_w, Mod1Mask) << "\n" << desktop.LogText();

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(desktop.TrayIconCentre(pids[i], x, y));
        desktop.Click(x, y);
        EXPECT_TRUE(desktop.WaitShown(pids[i], true)) << "tray icon " << i << " did not bring its window back";
    }

    kill(pids[0], SIGTERM);  // the holder leaves and hands the key on
    EXPECT_EQ(ExitCodeOf(testsupport::WaitChild(pids[0])), 0);
    ASSERT_TRUE(lobbyapp::WaitUntil(
        [&] { return desktop.Logged(pids[1], "boss key registered") || desktop.Logged(pids[2], "boss key registered"); }))
        << desktop.LogText();
    desktop.PressKey(XK_w, {XK_Alt_L});
    for (pid_t pid : {pids[1], pids[2]}) EXPECT_TRUE(desktop.WaitShown(pid, false));
}

// A lobby killed with SIGKILL leaves nothing that blocks the next start: its locks, its key grab
// and its message endpoint go with it.
TEST_F(LobbyApp, KilledHardThenStartedAgain) {
    pid_t first = desktop.StartLobby({"/multilogin", "/seq=0"}).pid;
    ASSERT_TRUE(desktop.WaitShown(first, true));
    ASSERT_TRUE(desktop.WaitLogged(first, "boss key registered"));
    kill(first, SIGKILL);
    testsupport::WaitChild(first);

    pid_t second = desktop.StartLobby({"/multilogin", "/seq=1"}).pid;
    ASSERT_TRUE(desktop.WaitShown(second, true)) << "the next start is blocked";
    ASSERT_TRUE(desktop.WaitLogged(second, "boss key registered")) << desktop.LogText();
    desktop.PressKey(XK_w, {XK_Alt_L});
    EXPECT_TRUE(desktop.WaitShown(second, false));
}

// A settings file the program cannot read is the user's: the session runs on the defaults, and
// the quit leaves the file as it was and says so in the log.
TEST_F(LobbyApp, RefusedSettingsFileOutlivesTheSession) {
    std::filesystem::create_directories(desktop.DataFolder());
    std::string deep = "main\n";
    for (int i = 0; i < 100000; ++i) deep += "{\n";
    const std::string conf = desktop.DataFolder() + "/lobby.conf";
    testsupport::WriteText(conf, deep);
    pid_t pid = desktop.StartLobby().pid;
    ASSERT_TRUE(desktop.WaitShown(pid, true)) << desktop.LogText();
    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(pid)), 0);
    EXPECT_TRUE(testsupport::ReadText(conf) == deep) << "the file was replaced";
    EXPECT_TRUE(testsupport::ReadText(conf + ".bad") == deep);
    const std::string log = desktop.LogText();
    EXPECT_NE(log.find("Save Config error,the file cannot be read, left as it was: " + conf), std::string::npos) << log;
}

// Another process's save while this one runs: this one's quit writes only its own changes (here
// the start defaults, which yield where the file was set meanwhile), and the other's choices stay.
TEST_F(LobbyApp, QuitKeepsWhatAnotherProcessSaved) {
    pid_t pid = desktop.StartLobby().pid;
    ASSERT_TRUE(desktop.WaitShown(pid, true)) << desktop.LogText();
    const std::string conf = desktop.DataFolder() + "/lobby.conf";
    testsupport::WriteText(conf, "main\n{\n    exit_mode 1\n    notip_closewnd 1\n}\n");
    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(pid)), 0);
    const std::string text = testsupport::ReadText(conf);
    for (const char* entry : {"exit_mode 1", "notip_closewnd 1", "no-trayicon 0", "boss-key 589911"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry << " in\n" << text;
}

}  // namespace
