#pragma once
// The lobby's window after a login (or for a guest visit): a top bar with the user's portrait
// and name, the game search panel with the game tree on the left, and on the right the tab
// strip whose every tab is a game tab (lobby::Browser) with its page in a tlbrowser host. Tabs
// pop out into windows of their own (by their button or by dragging their header out of the
// strip) and come back, their pages running on. The application controller creates the
// window, gives it the user's store and asks it to show addresses; the window hands the
// requests of its tree, bar and pages back through MainWindowClient.
#include <cstdint>
#include <memory>
#include <string>

#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/applist/HandButton.h"
#include "lobby/mainwindow/SameGame.h"
#include "lobby/mainwindow/TabDlg.h"
#include "lobby/mainwindow/TabsCtrlSplitView.h"
#include "lobby/mainwindow/TopStripFrame.h"
#include "lobby/search/GameSearchPanel.h"
#include "sigslot/sigslot.h"

namespace lobby {

class Browser;
class DataManager;
class DndSnapshotWnd;
class MainWindowClient;

class MainWindow : public ctrls::NcWindow, public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr char kProductTitle[] = "澜星游戏大厅";

    explicit MainWindow(MainWindowClient* client);
    ~MainWindow() override;

    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    kit::Size GetMinSize() const override { return kit::Size(800, 500); }

    // The user's store: the window's place, the top bar, the tree and the search follow it.
    void AttachStore(DataManager* store);
    void OnUserData(const kit::String& imageUrl, const kit::String& name);
    // Stores the window's rectangle unless it is minimised or maximised (at quit).
    void SavePlacement();
    kit::String GetUserName() const { return userName; }

    // Tabs.
    void OpenGameTab(const std::string& url, const std::string& cookies, bool sitePage);
    void OpenGameTabIfReady(const std::string& url, const std::string& cookies);
    // Shows an address: brings forward the tab (or popped-out window) that shows the same game,
    // reloading it when it shows exactly this address and navigateExisting is set; else opens
    // a tab. A tab whose page ended gets a new host for it.
    void OpenSitePage(const kit::String& url, const kit::String& cookies, bool navigateExisting);
    int FindTab(const kit::String& url);
    int FindPoppedTab(const kit::String& url);
    // The last tab of the strip cannot be closed.
    void CloseTab(Browser* browser);
    void RemoveTabAt(int index);
    void OnActiveTabChanged();
    void ToggleSound();
    void OnSoundOffChanged();
    // The cookie text to the host of every tab, in the strip and popped out.
    void SendToAllBrowsers(const kit::String& text);
    // Tabs opened before a sign-on link could be made get one now.
    void ReloadTabsAfterLogin();

    // Popping out, restoring and dragging tabs.
    void TogglePopOut(Browser* browser);
    void RestoreTab(Browser* browser);
    void OnPoppedTabFit(Browser* browser);
    void OnTabDragStart(ctrls::TabsBase::Tab* tab);
    bool CanDragTab() const;
    void FinishTabDrag();
    bool IsDragging() const { return dragging; }
    void SetDragging(bool on) { dragging = on; }
    static kit::Image TakeScreenSnapshot(const kit::Rect& r);

    // Game address matching with the process's site settings and the account's site.
    bool IsSameGame(const kit::String& requested, const kit::String& document, const kit::String& game) const;
    GameKey ParseGameKey(const kit::String& address) const;

    // For the owner and tests.
    TabsCtrlSplitView& GetTabs() { return *tabs; }
    Browser* GetTabBrowser(int index) const;
    TabDlgPop& GetPoppedTabs() { return poppedTabs; }
    DndSnapshotWnd& GetSnapshotWnd() { return *snapshotWnd; }
    GameSearchPanel& GetSearchPanel() { return searchPanel; }
    ctrls::AsyncImageCtrl& GetPortrait() { return *portrait; }
    kit::StaticText& GetUserNameLabel() { return *userNameLabel; }
    kit::Button& GetBossKeyButton() { return *bossKeyButton; }
    // The anchors of the sub menu and the main menu.
    kit::Button& GetMainDropButton() { return *mainDropButton; }
    kit::Button& GetMenuButton() { return menuButton; }
    DataManager* GetStore() const { return store; }

    // Emitted with the strip's tab count after every insertion and removal.
    sigslot::signal1<int, sigslot::single_threaded> tabCountChanged;

    // Requests of the tabs and the top bar that other windows serve (add friends, reminders,
    // game repair, desktop shortcut, the drop menus, the boss key, feedback).
    kit::Callback1<Browser*> WhenAddFriend;
    kit::Callback1<Browser*> WhenGameTimer;
    kit::Callback1<Browser*> WhenRepair;
    kit::Callback1<Browser*> WhenShortcut;
    kit::Callback WhenSubDropMenu;
    kit::Callback WhenMainDropMenu;
    kit::Callback WhenBossKey;
    kit::Callback WhenFeedback;
    // Another tab became the active one (the add-friend message window closes).
    kit::Callback WhenActiveTabChanged;

    // The boss key, the tray and the client show and hide the window's own windows with it:
    // those of WhenShowSecondaryWindows, then the popped-out tabs.
    void ShowSecondaryWindows(bool show);
    kit::Callback1<bool> WhenShowSecondaryWindows;
    // "main.boss-key" changed: the boss-key button's tip names the key.
    void OnBossKeyChanged();
    int GetTabCount() const { return tabs->GetCount(); }

    // The game list beside the strip, and the window's size for a game.
    void ToggleAppList();
    void ShowAppList();
    void HideAppList();
    bool IsAppListShown() const { return appListShown; }
    void FitWindow();

private:
    void FillTopBar(const kit::String& imageUrl, const kit::String& name, bool byStore);
    void WireTab(Browser& b);
    // A page asked for a new window: opened through the client unless too many tabs that
    // pages opened on their own are open.
    void OnPageNewWindow(const std::string& url, std::uint32_t flags);
    // Tabs in the strip and popped out.
    int CountAllTabs() const;
    int CountTabsOpenedByPages() const;
    void LayoutToolbar(Browser& b);
    void LayoutTabHeader(ctrls::TabsBase::Tab& tab, Browser& b);
    int InactiveHeaderLift() const;
    void PlaceTopBarAfterFirstTab();
    int InsertTab(Browser& b);
    void ReloadTab(Browser& b, const kit::String& url, const kit::String& cookies);
    // The tab's cookie text, kept and sent to its host.
    void SendCookies(Browser& b, const kit::String& text);
    void OpenHomeIfEmpty();
    TabDlg& PopOut(Browser& b);
    void EndTabDrag();
    bool IsOverTabHeader(kit::Point screen) const;
    void ApplyPlacement();

    TabDlgPop poppedTabs;
    std::unique_ptr<ctrls::AsyncImageCtrl> portrait;
    std::unique_ptr<kit::StaticText> userNameLabel;
    std::unique_ptr<kit::StaticText> titleLabel;
    std::unique_ptr<kit::Button> bossKeyButton;
    std::unique_ptr<kit::Button> multiAccountButton;
    std::unique_ptr<HandButton> mainDropButton;
    std::unique_ptr<HandButton> subDropButton;
    std::unique_ptr<kit::Button> quickRegButton;
    std::unique_ptr<kit::Button> loginButton;
    std::unique_ptr<TabsCtrlSplitView> tabs;
    MainWindowClient* client;
    const SiteMap sites;
    DataManager* store = nullptr;
    kit::String portraitUrl;
    kit::String userImageUrl;
    kit::String userName;
    kit::Button feedbackButton;
    kit::Button menuButton;
    GameSearchPanel searchPanel;
    kit::Button appListToggle;
    TopStripFrame topFrameLeft{32};  // outlives the strip it frames
    kit::StaticRect leftStrip;
    std::int64_t friendInterval = 0;
    bool appListShown = true;
    bool dragging = false;
    kit::Ptr<Browser> dragBrowser;
    kit::Point dropPos;
    std::unique_ptr<DndSnapshotWnd> snapshotWnd;
    GameMatchHosts matchHosts;
};

}  // namespace lobby
