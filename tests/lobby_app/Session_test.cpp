// A lobby process signs a demo account in against the site simulator and reaches its session
// with the catalogue downloaded; a second process with the same account is refused.
#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "sitesim/fixture/SiteSim.h"
#include "tests/lobby_app/LobbyProcesses.h"

namespace {

using lobbyapp::ExitCodeOf;
using lobbyapp::LobbyDesktop;

constexpr char kAlice[] = "alice";

class LobbySession : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.Ready()) GTEST_SKIP() << "no private X server (Xvfb)";
        ASSERT_TRUE(site.Running()) << site.Error();
        std::filesystem::create_directories(desktop.DataFolder());
        testsupport::WriteText(desktop.DataFolder() + "/lobby.conf",
                               "main\n{\n    http-proxy " + site.ProxyUrl() + "\n}\n");
        // alice, saved with her password and marked to log in automatically.
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir, desktop.DataFolder());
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

    LobbyDesktop desktop;
    sitesim::SiteSim site;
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

    kill(pid, SIGTERM);
    EXPECT_EQ(ExitCodeOf(testsupport::WaitChild(pid)), 0);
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

    kill(second, SIGTERM);  // the refusal's prompt is open: the quit ends it too
    EXPECT_EQ(ExitCodeOf(testsupport::WaitChild(second)), 0);
    kill(first, SIGTERM);
    EXPECT_EQ(ExitCodeOf(testsupport::WaitChild(first)), 0);
}

}  // namespace
