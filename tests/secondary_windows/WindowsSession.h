#pragma once
// A logged-in session for the secondary windows on a real display: the built-in skin, a user's
// store, the network through a site simulator's proxy, and a client that records what the
// windows ask of it. The display tests and the example program share it.
#include <memory>
#include <string>
#include <vector>

#include "kit/core/Ptr.h"
#include "kit/ctrl/TopWindow.h"
#include "lobby/ads/Ads.h"
#include "lobby/friends/userlist.h"
#include "lobby/jingle/JingleTimer.h"
#include "lobby/reminderpopup/ReminderPopUp.h"
#include "lobby/sitemap/SiteMap.h"
#include "lobby/repair/FixGameWnd.h"
#include "lobby/settings/ConfigWindow.h"
#include "lobby/store/DataManager.h"

namespace lobby::example {

// The folder of the built programs (tlbrowser, the alert sound).
std::string BinDir();

// A plain window with a game page in a tlbrowser host: the repair's tab.
class GamePage : public kit::TopWindow {
public:
    explicit GamePage(const std::string& url);
    ctrls::BrowserCtrl page;
};

class WindowsSession : public FixGameClient, public AddFriendClient {
public:
    // proxy: the simulator's address ("http://127.0.0.1:PORT"); empty for no network.
    WindowsSession(const std::string& configDir, const std::string& proxy);
    ~WindowsSession() override;

    DataManager* GetStore() override { return store.get(); }
    std::string GetSiteDomain() override { return "site.test"; }
    void SendFeedback() override { calls.push_back("feedback"); }
    std::string MakeTransferUrl(const std::string& url) override { return url; }
    const SiteMap& Sites() const override { return sites; }

    // Three reminders of the demo games in the corner pop-up.
    TipWindow* ShowReminders();
    FixGameWnd* OpenRepair(ctrls::BrowserCtrl* page, const std::string& url);
    ConfigWindow* OpenSettings();
    // The batch window for a game, with the session's cookie text.
    userlist* OpenAddFriend(const std::string& cookies);
    // Scans the advertisements now.
    void StartAds();

    std::unique_ptr<DataManager> store;
    ReminderPopUp reminders;
    std::unique_ptr<FixGameWnd> repair;
    kit::Ptr<ConfigWindow> settings;
    std::unique_ptr<userlist> addFriend;
    SiteMap sites;
    Ads ads{sites.AdConfigUrl()};
    std::vector<std::string> calls;

private:
    JingleTimer jingle;
    bool network = false;
};

}  // namespace lobby::example
