#include "lobby/client/Client.h"

#include "base/config/Config.h"
#include "base/util/CommandLine.h"
#include "kit/core/String.h"
#include "kit/core/TimeCallback.h"
#include "lobby/client/MultiLoginWait.h"
#include "lobby/client/Relaunch.h"
#include "lobby/client/standin/LoginWindow.h"
#include "lobby/client/standin/MainWindow.h"
#include "lobby/instance/InstanceWindow.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "sys/log/Logging.h"
#include "tavlin/service/MPClient.h"
#include "tavlin/weblogin/WebLogin.h"

#include <thread>

namespace lobby {

Client::Client()
    : waitClock{[](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
                [] { return kit::GetTickCount(); }} {
    accounts = std::make_unique<AccountManager>();
    webLogin = std::make_unique<tavlin::WebLogin>();
    serviceLink = std::make_unique<qvbase::MPClient>("lobby");
    qvbase::MPClient::RegisterWindowClass();
    serviceLink->Create();
    if (accounts) accounts->Load(DataManager::GetDbPath("account"));
    instanceWindow = std::make_unique<InstanceWindow>(this);
    ApplySettingDefaults();
    if (instanceWindow) instanceWindow->OpenHidden();
}

Client::~Client() {
    kit::KillTimeCallback(this);
    DeleteMainWindow();
    CloseInstanceWindow();
    DeleteLoginWindow();
    webLogin.reset();
    accounts.reset();
    ReleaseMultiLoginMutex();
    serviceLink.reset();
}

void Client::Start() {
    version = kClientVersion;
    statTool.SetParam("ver", version);
    statTool.SetParam("subver", subVersion);
    multiLogin = false;
    if (qvbase::HasCommandLineSwitch("multilogin")) {
        int seq = kit::ScanInt(qvbase::GetCommandLineValue("seq"));  // Null unless a whole number
        if (!kit::IsNull(seq) && seq > 0) WaitForPreviousInstance(seq);
    }
    if (!loginWindow) OpenLoginWindow(true);
}

void Client::Quit() {
    LOG(LS_INFO) << "Quit";
    DeleteMainWindow();
    CloseInstanceWindow();
    DeleteLoginWindow();
}

void Client::CloseInstanceWindow() {
    if (!instanceWindow) return;
    instanceWindow->UnregisterBossKey();
    if (instanceWindow->hotKeyState.owned) {
        BroadcastCommand(instanceWindow->hotKeyState, kHotKeyReleased);
        kit::FlushMessages(2 * kCommandTimeoutMs);  // the command must leave before the process does
    }
    instanceWindow.reset();
}

void Client::OpenLoginWindow(bool visible) {
    auto* window = new LoginWindow(accounts.get(), webLogin.get(), this);
    loginWindow = window;
    if (!visible) window->Hide();
    window->OpenMain();
}

void Client::DeleteLoginWindow() {
    delete loginWindow.Get();
    loginWindow = nullptr;
}

void Client::DeleteMainWindow() {
    delete mainWindow.Get();
    mainWindow = nullptr;
}

bool Client::HoldsLogin() const { return webLogin && webLogin->IsLoggedIn(); }

std::string Client::GetProfileUserName() const { return {}; }

void Client::BuildTrayMenu(kit::Bar&) {}

MainWindow* Client::ShowMainWindow(bool show) {
    hiddenByBossKey = 0;
    MainWindow* main = mainWindow;
    if (!main) return nullptr;
    if (show) {
        if (main->IsMinimized()) main->Overlap();
        else main->SetForeground();
    }
    if (show) main->Show();
    else main->Hide();
    main->ShowSecondaryWindows(show);
    return main;
}

void Client::ShowLoginWindow(bool show) {
    if (guest || !webLogin || HoldsLogin()) return;
    LoginWindow* login = loginWindow;
    if (!login) {
        OpenLoginWindow(true);
        return;
    }
    if (show) {
        if (login->IsMinimized()) login->Overlap();
        else login->SetForeground();
        login->Show();
    } else {
        login->Hide();
    }
}

void Client::ToggleMainWindow() {
    if (guest) {
        ShowMainWindow(!(mainWindow && mainWindow->IsShown()));
        return;
    }
    if (!webLogin) return;
    bool target = true;
    if ((loginWindow && loginWindow->IsShown()) || (!loginWindow && mainWindow && mainWindow->IsShown()))
        target = false;
    ShowMainWindow(target);
    if (!HoldsLogin()) ShowLoginWindow(target);
}

void Client::ShowLoginInsteadOfMain() {
    ShowLoginWindow(true);
    if (mainWindow) mainWindow->Hide();
}

void Client::ToggleBossKey() {
    // Without a tray nothing could bring a hidden window back: such windows are minimised.
    const bool tray = instanceWindow && instanceWindow->trayIcon.IsTrayAvailable();
    auto conceal = [tray](kit::TopWindow& w) {
        if (tray) w.Hide();
        else w.Minimize();
    };
    if (MainWindow* main = mainWindow) {
        if (main->IsShown()) {
            hiddenByBossKey = 1;
            conceal(*main);
        }
        main->ShowSecondaryWindows(false);
    }
    if (LoginWindow* login = loginWindow; login && login->IsShown()) conceal(*login);
    LOG(LS_INFO) << "boss key: windows hidden";
}

void Client::RelaunchNonAutomatic() { StartLobbyProcess(NonAutomaticArguments(LobbyProgramPath())); }

void Client::RelaunchRegistered(const std::string& ticket, int uid, const std::string& name) {
    StartLobbyProcess(RegisteredArguments(LobbyProgramPath(), ticket, uid, name));
}

void Client::WaitForPreviousInstance(int n) {
    if (n < 0) return;
    multiLoginMutex.Create(std::to_string(n));
    if (n == 0) return;
    WaitForPreviousProcess(std::to_string(n - 1), waitClock);
}

void Client::ReleaseMultiLoginMutex() { multiLoginMutex.Close(); }

void Client::ApplySettingDefaults() {
    qvbase::Config& config = qvbase::Config::Instance();
    int value = 0;
    if (!config.Get("main.boss-key", value)) config.Set("main.boss-key", 589911);
    const char* const absentOnly[] = {"main.soundoff", "main.enabled_bosskey", "main.timeremindon",
                                      "main.boss-key-enabled"};
    const int defaults[] = {0, 1, 1, 1};
    for (std::size_t i = 0; i < std::size(absentOnly); ++i)
        if (!config.Has(absentOnly[i])) config.Set(absentOnly[i], defaults[i]);
}

}  // namespace lobby
