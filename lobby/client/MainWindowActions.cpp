#include "lobby/client/MainWindowActions.h"

#include "kit/ctrls/MenuBar.h"
#include "lobby/browser/Browser.h"
#include "lobby/client/Client.h"
#include "lobby/mainwindow/MainWindow.h"

namespace lobby {

MainWindowActions::MainWindowActions(Client& client) : actions(this), client(client) {}

MainWindowActions::~MainWindowActions() = default;

void MainWindowActions::Wire(MainWindow& window) {
    wired = &window;
    window.WhenAddFriend = [this](Browser* b) {
        if (b) actions.OnAddFriend(TabOf(*b));
    };
    window.WhenGameTimer = [this](Browser* b) {
        if (b) actions.OnGameTimer(TabOf(*b));
    };
    window.WhenRepair = [this](Browser* b) {
        if (b) actions.OpenRepairWindow(TabOf(*b));
    };
    window.WhenShortcut = [this](Browser* b) {
        if (b) actions.CreateDesktopShortcut(TabOf(*b));
    };
    window.WhenShowSecondaryWindows = [this](bool show) { actions.ShowSecondaryWindows(show); };
    window.WhenActiveTabChanged = [this] { actions.CloseFriendMessage(); };
    window.WhenSubDropMenu = [this] { ShowSubDropMenu(); };
    window.WhenMainDropMenu = [this] { ShowMainDropMenu(); };
    window.WhenBossKey = [this] { client.OnBossKeyButton(); };
    window.WhenFeedback = [this] { client.SendFeedback(); };
}

GameTab MainWindowActions::TabOf(Browser& browser) {
    kit::Ptr<Browser> tab = &browser;
    return GameTab{&browser.page, browser.GetTopCtrl(), browser.GetTitle(),
                   [tab] { return tab ? std::string(tab->currentUrl) : std::string(); }};
}

void MainWindowActions::ShowDropMenu(bool mainMenu) {
    MainWindow* window = wired;
    if (!window || menuOpen) return;
    menuOpen = true;
    kit::Ctrl& anchor = mainMenu ? window->GetMenuButton() : window->GetMainDropButton();
    kit::Rect r = anchor.GetScreenRect();
    // The window and these actions go together: a session that ends during the menu's loop
    // takes both.
    kit::Ptr<MainWindow> alive = window;
    kit::MenuBar::Execute(
        kit::Ctrl::GetFocusCtrl() ? kit::Ctrl::GetFocusCtrl() : window,
        [this, mainMenu](kit::Bar& bar) {
            if (mainMenu)
                client.BuildMainDropMenu(bar);
            else
                client.BuildSubDropMenu(bar);
        },
        kit::Point(r.left, r.bottom));
    if (alive) menuOpen = false;
}

DataManager* MainWindowActions::GetStore() { return wired ? wired->GetStore() : nullptr; }
std::string MainWindowActions::GetSiteDomain() { return client.GetSiteDomain(); }
void MainWindowActions::SendFeedback() { client.SendFeedback(); }
std::string MainWindowActions::MakeTransferUrl(const std::string& url) { return client.MakeTransferUrl(url); }

const SiteMap& MainWindowActions::Sites() const { return client.Sites(); }
kit::String MainWindowActions::GetCookieText() { return client.GetCookieText(); }
std::int64_t MainWindowActions::GetFriendInterval() { return client.GetFriendInterval(); }
void MainWindowActions::OpenAppTimer(int appId) { client.OpenAppTimer(appId); }
void MainWindowActions::OpenAppsTimerWnd() { client.OpenAppsTimerWnd(); }

}  // namespace lobby
