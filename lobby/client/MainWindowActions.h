#pragma once
// The main window's requests that the client serves: the game tabs' add-friend, reminder,
// repair and shortcut buttons (lobby::TabActions, which holds their windows), the two drop
// menus, the boss-key button and the feedback button. GUI thread only.
#include <cstdint>
#include <string>

#include "kit/core/Ptr.h"
#include "lobby/tabactions/TabActions.h"

namespace lobby {

class Browser;
class Client;
class MainWindow;

class MainWindowActions : public TabActionsClient {
public:
    explicit MainWindowActions(Client& client);
    ~MainWindowActions() override;

    // Connects the window's requests; the actions must outlive the window's use of them.
    void Wire(MainWindow& window);

    // The tab as the actions read it: its address is read while the tab lives.
    static GameTab TabOf(Browser& browser);

    // One drop menu at a time, filled by the client, below the left of its button: the sub
    // menu of the header drop buttons and the portrait, the main menu of the menu button.
    void ShowSubDropMenu() { ShowDropMenu(false); }
    void ShowMainDropMenu() { ShowDropMenu(true); }

    DataManager* GetStore() override;
    std::string GetSiteDomain() override;
    void SendFeedback() override;
    std::string MakeTransferUrl(const std::string& url) override;
    const SiteMap& Sites() const override;
    kit::String GetCookieText() override;
    std::int64_t GetFriendInterval() override;
    void OpenAppTimer(int appId) override;
    void OpenAppsTimerWnd() override;

    TabActions actions;
    bool menuOpen = false;

private:
    void ShowDropMenu(bool mainMenu);

    Client& client;
    kit::Ptr<MainWindow> wired;  // the window Wire connected
};

}  // namespace lobby
