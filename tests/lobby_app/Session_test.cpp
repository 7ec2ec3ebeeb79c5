// A lobby process signs a demo account in against the site simulator and reaches its session
// with the catalogue downloaded; a second process with the same account is refused; the login
// window signs an account in by hand; games open in the main window's tabs, pop out and come
// back with their page hosts.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "sitesim/fixture/SiteSim.h"
#include "tests/lobby_app/LobbyProcesses.h"

namespace {

using lobbyapp::ExitCodeOf;
using lobbyapp::LobbyDesktop;
using lobbyapp::WaitUntil;

constexpr char kAlice[] = "alice";

// A private X server and the site, which the lobby reaches through its proxy setting.
class LobbyOnSite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.Ready()) GTEST_SKIP() << "no private X server (Xvfb)";
        ASSERT_TRUE(site.Running()) << site.Error();
        std::filesystem::create_directories(desktop.DataFolder());
        testsupport::WriteText(desktop.DataFolder() + "/lobby.conf",
                               "main\n{\n    http-proxy " + site.ProxyUrl() + "\n}\n");
    }

    LobbyDesktop desktop;
    sitesim::SiteSim site;
};

class LobbySession : public LobbyOnSite {
protected:
    void SetUp() override {
        LobbyOnSite::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // alice, saved with her password and marked to log in automatically.
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, desktop.DataFolder());
        lobby::AccountManager accounts;
        accounts.Load(lobby::DataManager::GetDbPath("account"));
        tavlin::Account alice;
        alice.name = kAlice;
        alice.passwd = "demo-alice-1";
        accounts.Update(alice);
    }
    // The statistics reports that carried the event code.
    size_t StatReportsWith(const std::string& code) {
        size_t n = 0;
        for (const auto& r : site.Requests("/stat"))
            if (r.query.find("event=") != std::string::npos && r.query.find(code) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(LobbySession, SignsInAndReachesTheCatalogueThenLogsOutAtTheEnd) {
    pid_t pid = desktop.StartLobby().pid;
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(desktop.WaitLogged(pid, "session started", 60000)) << desktop.LogText();
    ASSERT_TRUE(desktop.WaitLogged(pid, "catalogue ready", 60000)) << desktop.LogText();
    EXPECT_TRUE(desktop.WaitLogged(pid, "menu list ready: 3 games", 60000)) << desktop.LogText();
    EXPECT_TRUE(desktop.WaitShown(pid, true)) << "the main window";
    EXPECT_EQ(site.Requests("/RL.do").size(), 1u);
    EXPECT_TRUE(site.WaitForHits("/login.do", 1)) << "the own profile";
    EXPECT_TRUE(site.WaitForHits("/zuviduzedu/config", 1));
    EXPECT_EQ(StatReportsWith("200001"), 1u) << "one \"login\" report";
    EXPECT_TRUE(std::filesystem::exists(desktop.DataFolder() + "/10001lobby.db"));
    EXPECT_TRUE(std::filesystem::exists(desktop.DataFolder() + "/group.xml"));

    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(pid)), 0);
    EXPECT_EQ(StatReportsWith("200003"), 1u) << "the \"logout\" report leaves before the network stops\n"
                                             << desktop.LogText();
}

TEST_F(LobbySession, ASecondStartWithTheSameAccountIsRefused) {
    pid_t first = desktop.StartLobby().pid;
    ASSERT_TRUE(desktop.WaitLogged(first, "session started", 60000)) << desktop.LogText();

    pid_t second = desktop.StartLobby().pid;
    ASSERT_TRUE(desktop.WaitLogged(second, "automatic login refused: the account is logged in elsewhere", 60000))
        << desktop.LogText();
    EXPECT_TRUE(desktop.WaitShown(second, true)) << "the refusal is shown";
    EXPECT_EQ(site.Requests("/RL.do").size(), 1u) << "the second process posts no login";

    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(second)), 0);  // the refusal's prompt is open: the quit ends it too
    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(first)), 0);
}

// The lobby's own login window used by hand, as a user would with keyboard and mouse: a wrong
// password is told in a prompt, the right one signs the account in and the session starts.
class LobbyLoginWindow : public LobbyOnSite {
protected:
    // The shown window of the process other than those given; None while there is none.
    Window OtherWindow(pid_t pid, const std::vector<Window>& known) {
        for (Window w : desktop.ShownWindows(pid))
            if (std::find(known.begin(), known.end(), w) == known.end()) return w;
        return None;
    }
    bool WaitFocused(Window w) {
        return WaitUntil([&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(desktop.X(), &focus, &revert);
            return focus == w;
        });
    }
    void Type(const std::string& text) {
        for (char c : text) desktop.PressKey(c == '-' ? XK_minus : KeySym(c), {});
    }
    // The request bodies of the login form, up to the domain field.
    std::vector<std::string> LoginForms() {
        std::vector<std::string> forms;
        for (const sitesim::RecordedRequest& r : site.Requests("/RL.do")) forms.push_back(r.body.substr(0, r.body.find("&domain=")));
        return forms;
    }
};

TEST_F(LobbyLoginWindow, AWrongPasswordIsToldThenTheRightOneSignsIn) {
    pid_t pid = desktop.StartLobby().pid;
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(desktop.WaitShown(pid, true)) << desktop.LogText();
    Window login = desktop.ShownWindows(pid).front();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(desktop.X(), login, &a));
    ASSERT_EQ(a.width, 358);
    ASSERT_EQ(a.height, 248);
    ASSERT_TRUE(WaitUntil([&] {
        return desktop.Pixel(a.x + lobbyapp::kLoginProbeX, a.y + lobbyapp::kLoginProbeY) == lobbyapp::kLoginProbeColour;
    }));
    ASSERT_TRUE(WaitFocused(login));
    auto click = [&](int x, int y) { desktop.Click(a.x + x, a.y + y); };

    click(180, 122);  // the name box
    Type("alice");
    click(180, 158);  // the password box
    Type("wrong-pw");
    click(306, 226);  // "登录"
    Window prompt = None;
    ASSERT_TRUE(WaitUntil([&] { return (prompt = OtherWindow(pid, {login})) != None; }, 30000)) << desktop.LogText();
    ASSERT_TRUE(WaitFocused(prompt));
    desktop.PressKey(XK_Return, {});
    ASSERT_TRUE(WaitUntil([&] { return OtherWindow(pid, {login}) == None; }));
    EXPECT_EQ(LoginForms(), std::vector<std::string>{"email=alice&password=wrong-pw"});

    // Without a window manager the focus went back to the root: keys reach the window under
    // the pointer.
    click(180, 158);
    desktop.PressKey(XK_a, {XK_Control_L});
    Type("demo-alice-1");
    click(306, 226);
    ASSERT_TRUE(desktop.WaitLogged(pid, "session started", 60000)) << desktop.LogText();
    EXPECT_EQ(LoginForms().back(), "email=alice&password=demo-alice-1");

    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(pid)), 0);
    EXPECT_EQ(desktop.LogText().find("demo-alice-1"), std::string::npos) << "no password in the log";
}

// A user's way through the main window with real page hosts: signed in, two games open in tabs
// (the start address and a click in the game tree), one pops out into a window of its own by its
// button and comes back by it, its host running on without loading the page again; the lobby
// quits with its hosts.
TEST_F(LobbySession, GamesOpenInTabsPopOutAndComeBack) {
    using lobbyapp::HostsOf;
    using lobbyapp::WaitUntil;
    pid_t pid = desktop.StartLobby({"/url=http://g.site.test/105/"}).pid;
    ASSERT_TRUE(desktop.WaitLogged(pid, "catalogue ready", 60000)) << desktop.LogText();
    // The host whose page shows (the active tab's, or a popped-out window's), and its page's
    // rectangle on the screen; the tab's toolbar lies 32 pixels above the page.
    auto shownPage = [&](pid_t host, XRectangle& page) {
        auto windows = desktop.WindowsOf(host);
        if (!windows.empty()) page = windows.front().second;
        return !windows.empty();
    };
    auto popButton = [](const XRectangle& page) { return std::pair<int, int>(page.x + 165, page.y - 17); };
    auto topWindows = [&] { return desktop.ShownWindows(pid); };
    XRectangle page{};
    std::vector<pid_t> hosts;
    ASSERT_TRUE(WaitUntil([&] { hosts = HostsOf(pid); return hosts.size() == 1 && shownPage(hosts[0], page); }, 60000));
    const pid_t first = hosts[0];
    ASSERT_EQ(topWindows().size(), 1u);
    XWindowAttributes main;
    ASSERT_TRUE(XGetWindowAttributes(desktop.X(), topWindows().front(), &main));

    // "星海传说", the first game under "我的游戏" in the game tree.
    desktop.Click(main.x + 80, main.y + 134);
    pid_t game = 0;
    ASSERT_TRUE(WaitUntil([&] {
        hosts = HostsOf(pid);
        game = hosts.size() == 2 ? hosts[hosts[0] == first ? 1 : 0] : 0;
        return game && shownPage(game, page);
    }, 60000)) << "the game tree's game did not open in a tab";
    ASSERT_TRUE(site.WaitForHits("/101/", 1));
    const std::size_t loads = site.Requests("/101/").size();

    // Its tab's pop-out button: the game moves into a window of its own with its host.
    const Window mainWindow = topWindows().front();
    desktop.Click(popButton(page).first, popButton(page).second);
    XWindowAttributes popped{};
    auto inPopped = [&] {
        for (Window w : topWindows())
            if (w != mainWindow) XGetWindowAttributes(desktop.X(), w, &popped);
        // Laid out: the page lies in the window below its toolbar.
        return popped.width > 0 && shownPage(game, page) && page.y >= popped.y + 32 && page.x >= popped.x &&
               page.x + page.width <= popped.x + popped.width;
    };
    ASSERT_TRUE(WaitUntil(inPopped)) << "the game is not in a window of its own";
    EXPECT_EQ(HostsOf(pid), hosts) << "the game's host moved with it";
    EXPECT_EQ(site.Requests("/101/").size(), loads) << "the page was loaded again";

    // The same button ("窗口恢复") takes it back into the strip.
    desktop.Click(popButton(page).first, popButton(page).second);
    ASSERT_TRUE(WaitUntil([&] { return topWindows().size() == 1; })) << "the popped-out window stayed";
    ASSERT_TRUE(WaitUntil([&] { return shownPage(game, page); })) << "the game is not shown in its tab";
    EXPECT_GE(page.x, main.x);
    EXPECT_LE(page.x + page.width, main.x + main.width);
    EXPECT_EQ(HostsOf(pid), hosts);
    EXPECT_EQ(site.Requests("/101/").size(), loads) << "the page was loaded again";

    EXPECT_EQ(ExitCodeOf(testsupport::EndChild(pid)), 0);
    EXPECT_TRUE(WaitUntil([&] { return kill(hosts[0], 0) != 0 && kill(hosts[1], 0) != 0; }))
        << "page hosts outlived the lobby";
}

}  // namespace
