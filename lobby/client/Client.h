#pragma once
// The application controller: the one object that owns the saved accounts, the network login,
// the service link, the instance window and the windows of the session, and through which
// every window reaches the others. Exactly one exists, on AppMain's frame. GUI thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/core/Ptr.h"
#include "lobby/client/MultiLoginWait.h"
#include "lobby/instance/NamedMutex.h"
#include "sigslot/sigslot.h"

namespace kit {
class Bar;
}
namespace tavlin {
class WebLogin;
}
namespace qvbase {
class MPClient;
}

namespace lobby {

class AccountManager;
class InstanceWindow;
class LoginWindow;
class MainWindow;

class Client : public sigslot::has_slots<sigslot::single_threaded>, public kit::Pte<Client> {
public:
    Client();
    ~Client() override;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The start-up decisions taken from the command line; called once by AppMain.
    void Start();
    // Closes every window of the client, so the event loop of AppMain ends.
    void Quit();

    // Showing and hiding.
    void ToggleMainWindow();
    void ShowLoginInsteadOfMain();
    void ShowLoginWindow(bool show);
    MainWindow* ShowMainWindow(bool show);
    // The boss key: hides every window of the process (never shows any).
    void ToggleBossKey();

    // Starting further lobby processes.
    void RelaunchNonAutomatic();
    void RelaunchRegistered(const std::string& ticket, int uid, const std::string& name);
    // Multi-account starts: takes "tavlinlobbyma_" + n, then waits for process n - 1.
    void WaitForPreviousInstance(int n);
    void ReleaseMultiLoginMutex();
    // First values of the lobby's own settings.
    void ApplySettingDefaults();

    // The tray icon's menu.
    void BuildTrayMenu(kit::Bar& bar);
    // The user name of the own profile; empty without one.
    std::string GetProfileUserName() const;
    // The network login holds a login (a user id and a session ticket).
    bool HoldsLogin() const;

    // How WaitForPreviousInstance waits and reads the time (tests replace them).
    WaitClock waitClock;

    // Members read and written by the other parts of the program.
    bool multiLogin = false;
    std::unique_ptr<AccountManager> accounts;
    std::unique_ptr<tavlin::WebLogin> webLogin;
    kit::Ptr<LoginWindow> loginWindow;
    kit::Ptr<MainWindow> mainWindow;
    std::unique_ptr<InstanceWindow> instanceWindow;
    std::int32_t hiddenByBossKey = 0;  // 1 hidden by the boss key, 2 by the main window's button
    NamedMutex accountNameMutex{kAccountMutexPrefix};
    NamedMutex accountIdMutex{kAccountMutexPrefix};
    std::string version;
    std::string subVersion;
    bool loggedIn = false;
    bool guest = false;
    std::unique_ptr<qvbase::MPClient> serviceLink;
    NamedMutex multiLoginMutex{kMultiLoginMutexPrefix};

private:
    void DeleteLoginWindow();
    void DeleteMainWindow();
    void OpenLoginWindow(bool visible);
    void CloseInstanceWindow();
};

// The version the client reports.
inline constexpr char kClientVersion[] = "2.3.1.4";

}  // namespace lobby
