// A lobby client in this process (a forked child, so its X connection never outlives the
// private server) and a real lobby process: changing the boss key here makes the other process
// give its key up (command 3).
#include <glib.h>
#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/core/App.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/hotkey/GlobalHotKey.h"
#include "lobby/client/Client.h"
#include "lobby/client/test/ClientPeer.h"
#include "lobby/instance/InstanceWindow.h"
#include "tests/lobby_app/LobbyProcesses.h"
#include "tests/support/ScopedEnv.h"

namespace {

using lobbyapp::LobbyDesktop;

// Runs the kit's loop until cond holds or the bound passes.
bool PumpUntil(const std::function<bool()>& cond, int limitMs = 10000) {
    return lobbyapp::WaitUntil([&] {
        kit::Ctrl::ProcessEvents();
        return cond();
    }, limitMs);
}

TEST(ClientCommands, ANewKeyHereMakesTheOtherHolderLetGo) {
    LobbyDesktop desktop;
    if (!desktop.Ready()) GTEST_SKIP() << "no private X server (Xvfb)";
    pid_t other = desktop.StartLobby().pid;
    ASSERT_TRUE(desktop.WaitShown(other, true));
    ASSERT_TRUE(desktop.WaitLogged(other, "boss key registered"));

    int status = testsupport::RunInChild([&] {
        for (const std::string& e : desktop.Environment()) {
            auto eq = e.find('=');
            setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        const char* argv[] = {"lobby"};
        kit::SetCommandLine(1, argv);
        g_set_prgname("lobby");  // the window class the lobby's windows have
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, desktop.DataFolder());
        int result = 0;
        {
            lobby::Client client;
            lobby::InstanceWindow& instance = *lobby::test::ClientPeer(client).instanceWindow();
            instance.hotKeyState.programPath = desktop.lobby;  // counts as a lobby here
            // Alt+W is taken: this client's first registration fails.
            PumpUntil([] { return false; }, 400);
            if (instance.hotKeyState.owned) result = 1;
            qvbase::Config::Instance().Set(qvbase::kBossKey.key, 0x70051);  // Ctrl+Shift+Q
            if (!instance.hotKeyState.owned) result = 2;
            if (!PumpUntil([&] { return desktop.Logged(other, "boss key given up"); })) result = 3;
            kit::GlobalHotKey probe;
            if (result == 0 && !probe.Register(589911)) result = 4;  // Alt+W is free again
            client.Quit();
        }
        return result;
    });
    EXPECT_EQ(lobbyapp::ExitCodeOf(status), 0) << "1 held Alt+W, 2 no Ctrl+Shift+Q, 3 not given up, 4 still taken\n"
                                                << desktop.LogText();
}

}  // namespace
