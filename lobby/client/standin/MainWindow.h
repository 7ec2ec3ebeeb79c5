#pragma once
// Stand-in for the main window until the main window itself is built: a plain window with the
// interface the client uses. Its "tabs" are the addresses it was asked to show, in order.
// Closing it asks the client what the close box does.
#include <string>
#include <vector>

#include "kit/ctrl/TopWindow.h"

namespace lobby {

class Client;
class DataManager;

class MainWindow : public kit::TopWindow {
public:
    explicit MainWindow(Client* client);

    // The user's store: the window takes its rectangle from it.
    void AttachStore(DataManager* store);
    void OpenGameTab(const std::string& url, const std::string& cookies, bool sitePage);
    void OpenGameTabIfReady(const std::string& url, const std::string& cookies);
    // Brings forward the tab of the address (reloading it with refresh), else opens one.
    void OpenSitePage(const std::string& url, const std::string& cookies, bool refresh);
    void ReloadTabsAfterLogin() { ++reloadsAfterLogin; }
    // Stores the rectangle in the store unless minimised or maximised.
    void SavePlacement();
    void SendToAllBrowsers(const std::string& cookies) { sentCookies.push_back(cookies); }
    void ShowSecondaryWindows(bool show) {}
    void OnBossKeyChanged() {}
    void OnSoundOffChanged() {}
    int GetTabCount() const { return int(tabs.size()); }

    void Paint(kit::Draw& w) override;

    std::vector<std::string> tabs;
    std::vector<std::string> sentCookies;
    std::string lastCookies;
    int reloadsAfterLogin = 0;
    DataManager* store = nullptr;

private:
    Client* client;
};

}  // namespace lobby
