// The main window's tabs: opening a tab for an address or bringing forward the one that shows
// the same game, closing, sound, cookies, and what the window does with the pages' reports.
#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/shell/LaunchUrl.h"
#include "lobby/browser/Browser.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/mainwindow/MainWindowClient.h"
#include "lobby/mainwindow/TabReports.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "sys/log/Logging.h"

namespace lobby {
namespace {

const kit::Color kActiveTitleInk(103, 138, 186);
// Tops of a tab header's pieces in the active tab.
constexpr int kCloseTop = 12, kIconTop = 8, kTitleTop = 11;
// Every tab runs a host with its own web processes: the strip and the popped-out windows hold
// at most this many, and of them at most kMaxTabsOpenedByPages opened by pages without the
// user's input (a page's window.open at load or on a timer).
constexpr int kMaxTabs = 24;
constexpr int kMaxTabsOpenedByPages = 3;

bool SoundOff() { return qvbase::Config::Instance().Read(qvbase::kSoundOff); }

}  // namespace

void MainWindow::OpenGameTab(const std::string& url, const std::string& cookies, bool sitePage) {
    // A tab shows web pages only: a file, script or data address from the catalogue or a page
    // would run with the page's rights.
    if (!kit::IsBrowsableUrl(url)) {
        LOG(LS_WARNING) << "main window: no tab for an address that is not http or https";
        return;
    }
    if (CountAllTabs() >= kMaxTabs) {
        LOG(LS_WARNING) << "main window: no tab beyond " << kMaxTabs;
        return;
    }
    auto* b = new Browser(client, store, !sitePage);
    friendInterval = client ? std::int64_t(client->GetFriendInterval()) : 0;
    std::string transfer = client ? client->MakeTransferUrl(url) : url;
    // No sign-on link yet for a game on the game host: the tab waits for ReloadTabsAfterLogin.
    if (IsGameHost(sites, url) && url != sites.HotGamesPage() && transfer == url) transfer.clear();
    b->initialUrl = url;
    b->transferUrl = transfer;
    b->titleLabel.font = kit::Font().FaceName("宋体").Bold().Height(12);
    b->titleLabel.ink = kit::White();
    WireTab(*b);
    if (client) client->AttachPage(b->page);
    b->page.Navigate(transfer);
    b->page.SetCookies(cookies);
    b->cookies = cookies;
    LayoutToolbar(*b);
    b->page.SetAcceleratorMode(7).SetHostUiFlags(5);
    int index = InsertTab(*b);
    PlaceTopBarAfterFirstTab();
    LayoutTabHeader(tabs->GetTab(index), *b);
    const bool foreground = !kit::GetShift() && !kit::GetCtrl();
    if (foreground) {
        tabs->ScrollToTab(index);
        tabs->SetActive(tabs->GetCount() - 1);
    }
    // The first tab is active without a change of the strip's; a tab opened in the background
    // leaves the active one as it was.
    if (foreground || tabs->GetCount() == 1) OnActiveTabChanged();
    b->SetSound(!SoundOff());
    // The keyboard last, once the tab shows: a hidden control cannot take it.
    if (foreground) b->page.SetFocus();
}

void MainWindow::OpenGameTabIfReady(const std::string& url, const std::string& cookies) {
    if (store && client) OpenGameTab(url, cookies, true);
}

void MainWindow::WireTab(Browser& b) {
    b.WhenFriend = [this](Browser* x) { WhenAddFriend(x); };
    b.WhenTimer = [this](Browser* x) { WhenGameTimer(x); };
    b.WhenPop = [this](Browser* x) { TogglePopOut(x); };
    b.WhenShortcut = [this](Browser* x) { WhenShortcut(x); };
    b.WhenFix = [this](Browser* x) { WhenRepair(x); };
    tabCountChanged.connect(&b, &Browser::OnTabCount);
    b.homeButton.WhenAction = [this] {
        if (client) client->OpenHotGamesPage();
    };
    b.soundButton.WhenAction = [this] { ToggleSound(); };

    ctrls::BrowserCtrl& page = b.page;
    page.WhenNewWindow << [this](kit::String url, std::uint32_t flags) { OnPageNewWindow(url, flags); };
    page.WhenNavigateError << [this](kit::String url, kit::String, int status) {
        if (client && IsSessionError(status)) client->KeepSessionAlive(url);
    };
    page.WhenDocumentUrl << [this](kit::String) {
        if (client) client->RestartGameListDownload();
    };
    page.WhenNavigateComplete << [this](kit::String url) {
        if (client) client->SetLastPageUrl(url);
    };
    page.WhenDocumentCookie << [this](kit::String text) {
        if (client) client->CheckWebLogout(text);
    };
    page.WhenFlashSize << [this](int, int) { FitWindow(); };
}

void MainWindow::OnPageNewWindow(const std::string& url, std::uint32_t flags) {
    if (!client) return;
    const bool byUser = IsUserNewWindow(flags);
    if (!byUser && CountTabsOpenedByPages() >= kMaxTabsOpenedByPages) {
        LOG(LS_WARNING) << "main window: a page's new window without the user's input refused";
        return;
    }
    const int before = tabs->GetCount();
    client->OpenUrl(url, NewWindowKind(flags), 0);
    if (!byUser && tabs->GetCount() > before) GetTabBrowser(tabs->GetCount() - 1)->openedByPageAlone = true;
}

int MainWindow::CountAllTabs() const { return tabs->GetCount() + poppedTabs.GetCount(); }

int MainWindow::CountTabsOpenedByPages() const {
    int n = 0;
    for (int i = 0; i < tabs->GetCount(); ++i)
        if (Browser* b = GetTabBrowser(i); b && b->openedByPageAlone) ++n;
    for (int i = 0; i < poppedTabs.GetCount(); ++i)
        if (Browser* b = poppedTabs[i].GetBrowser(); b && b->openedByPageAlone) ++n;
    return n;
}

void MainWindow::LayoutToolbar(Browser& b) {
    skin::BindSkin<kit::StaticRect>(b.toolbar, "top_frame_right");
    kit::Button* row[] = {&b.homeButton, &b.backButton,   &b.forwardButton, &b.refreshButton,  &b.fitButton,
                          &b.popButton,  &b.soundButton,  &b.timerButton,   &b.repairButton,   &b.shortcutButton};
    int x = 12;
    for (kit::Button* button : row) {
        b.toolbar.Add(button->LeftPos(x, 27).TopPos(2, 27));
        x += 28;
    }
    b.toolbar.Add(b.friendButton.RightPos(15, 117).TopPos(2, 27));
    b.friendButton.Hide();
    b.Add(b.toolbar.HSizePos(0, 0).TopPos(0, 32));
    b.Add(b.page.HSizePos(0, 0).VSizePos(32, 0));
}

void MainWindow::LayoutTabHeader(ctrls::TabsBase::Tab& tab, Browser& b) {
    tab.Add(b.closeButton.RightPos(12, 9).TopPos(kCloseTop, 9));
    tab.Add(b.tabIcon.LeftPos(11, 16).TopPos(kIconTop, 16));
    tab.Add(b.titleLabel.HSizePos(27, 22).TopPos(kTitleTop, 15));
    b.closeButton.WhenAction = [this, browser = &b] { CloseTab(browser); };
}

int MainWindow::InsertTab(Browser& b) {
    ctrls::TabsBase::Tab& tab = tabs->InsertTab(tabs->GetCount());
    tabCountChanged(tabs->GetCount());
    tab.SetPane(b);
    return tab.index;
}

void MainWindow::PlaceTopBarAfterFirstTab() {
    mainDropButton->LeftPos(9, 42).TopPos(30, 40);
    portrait->LeftPos(12, 35).TopPos(33, 35);
    subDropButton->LeftPos(51, 11).TopPos(30, 40);
    bool guest = client && client->IsGuest();
    if (guest) {
        Add(quickRegButton->LeftPos(122, 65).TopPos(41, 29));
        Add(loginButton->LeftPos(68, 46).TopPos(41, 29));
    }
    userNameLabel->LeftPos(65, 100).TopPos(26, 50);
    if (store && !store->userName.empty()) {
        userNameLabel->SetText(store->userName);
    } else if (guest) {
        userNameLabel->SetText("游客");
        userNameLabel->Hide();
    } else {
        userNameLabel->SetText("加载中");
    }
}

void MainWindow::OpenSitePage(const kit::String& url, const kit::String& cookies, bool navigateExisting) {
    if (IsMinimized()) Overlap();
    int i = FindTab(url);
    int j = i < 0 ? FindPoppedTab(url) : -1;
    if (i < 0 && j < 0) {
        if (!sites.IsFixedSitePage(url))
            OpenGameTab(url, cookies, false);
        else if (store && client)
            OpenGameTab(url, cookies, true);
        Activate();
        return;
    }
    Browser* b = nullptr;
    if (i < 0) {
        TabDlg& window = poppedTabs[j];
        window.Activate();
        b = window.GetBrowser();
    } else {
        Activate();
        tabs->SetActive(i);
        b = GetTabBrowser(i);
    }
    if (b && b->IsPageEnded()) b->StartPageAgain();
    if (b && b->currentUrl == url && navigateExisting) ReloadTab(*b, url, cookies);
}

void MainWindow::ReloadTab(Browser& b, const kit::String& url, const kit::String& cookies) {
    SendCookies(b, cookies);
    b.initialUrl = url;
    b.transferUrl = client ? client->MakeTransferUrl(url) : std::string(url);
    b.page.Navigate(b.transferUrl);
}

int MainWindow::FindTab(const kit::String& url) {
    for (int i = 0; i < tabs->GetCount(); ++i)
        if (Browser* b = GetTabBrowser(i); b && IsSameGame(url, b->currentUrl, b->initialUrl)) return i;
    return -1;
}

int MainWindow::FindPoppedTab(const kit::String& url) {
    for (int i = 0; i < poppedTabs.GetCount(); ++i)
        if (Browser* b = poppedTabs[i].GetBrowser(); b && IsSameGame(url, b->currentUrl, b->initialUrl)) return i;
    return -1;
}

void MainWindow::CloseTab(Browser* browser) {
    if (tabs->GetCount() == 1) return;
    int index = tabs->FindPane(browser);
    if (index < 0) return;
    RemoveTabAt(index);
    // The tab's own close button is what runs now: the tab goes on the next loop pass.
    browser->DeleteLater();
}

void MainWindow::RemoveTabAt(int index) {
    tabs->RemoveTab(index);
    tabCountChanged(tabs->GetCount());
}

// The skin cuts an inactive tab's slot lower than the active one's (their top margins): its
// header pieces are lifted by as much, so every header's icon, title and close box keep the
// active one's line.
int MainWindow::InactiveHeaderLift() const {
    const ctrls::TabsCtrl::Style* s = tabs->GetStyle();
    return s && s->dir == ctrls::TabsCtrl::TOP ? s->tab_margin.top - s->tab_sel_margin.top : 0;
}

void MainWindow::OnActiveTabChanged() {
    int active = tabs->GetActiveIndex();
    for (int i = 0; i < tabs->GetCount(); ++i) {
        if (Browser* b = GetTabBrowser(i)) {
            b->titleLabel.ink = i == active ? kActiveTitleInk : kit::White();
            b->titleLabel.Refresh();
            int lift = i == active ? 0 : InactiveHeaderLift();
            b->closeButton.TopPos(kCloseTop - lift, 9);
            b->tabIcon.TopPos(kIconTop - lift, 16);
            b->titleLabel.TopPos(kTitleTop - lift, 15);
        }
    }
    WhenActiveTabChanged();
}

void MainWindow::ToggleSound() {
    bool old = SoundOff();
    qvbase::Config::Instance().Write(qvbase::kSoundOff, !old);
    for (int i = 0; i < tabs->GetCount(); ++i)
        if (Browser* b = GetTabBrowser(i)) b->SetSound(old);
    for (int i = 0; i < poppedTabs.GetCount(); ++i)
        if (Browser* b = poppedTabs[i].GetBrowser()) b->SetSound(old);
    if (!old) statTool.AddEvent("push_mute", 1);
}

void MainWindow::OnSoundOffChanged() {
    bool current = SoundOff();
    for (int i = 0; i < tabs->GetCount(); ++i)
        if (Browser* b = GetTabBrowser(i)) b->SetSound(!current);
    if (!current) statTool.AddEvent("push_mute", 1);
}

void MainWindow::SendCookies(Browser& b, const kit::String& text) {
    b.cookies = text;
    b.page.SetCookies(text);  // what a host started later gets
    b.page.SendCookies(text);
}

void MainWindow::SendToAllBrowsers(const kit::String& text) {
    for (int i = 0; i < tabs->GetCount(); ++i)
        if (Browser* b = GetTabBrowser(i)) SendCookies(*b, text);
    for (int i = 0; i < poppedTabs.GetCount(); ++i)
        if (Browser* b = poppedTabs[i].GetBrowser()) SendCookies(*b, text);
}

void MainWindow::ReloadTabsAfterLogin() {
    for (int i = 0; i < tabs->GetCount(); ++i) {
        Browser* b = GetTabBrowser(i);
        if (!b || !b->transferUrl.IsEmpty()) continue;
        b->transferUrl = client ? client->MakeTransferUrl(b->initialUrl) : std::string(b->initialUrl);
        b->page.Navigate(b->transferUrl);
    }
}

}  // namespace lobby
