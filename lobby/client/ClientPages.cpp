// Opening games and pages (a game tab or the user's browser, with single-sign-on links), the
// reminder windows of a game, and the menus with the windows they open.
#include <ctime>

#include "base/config/Config.h"
#include "base/util/UrlHost.h"
#include "ctrls/prompt/AboutWnd.h"
#include "kit/ctrls/Bar.h"
#include "kit/shell/LaunchUrl.h"
#include "lobby/apps/AppGroup.h"
#include "lobby/applist/AppDownloader.h"
#include "lobby/client/Client.h"
#include "lobby/client/SessionTexts.h"
#include "lobby/login/AccountImportWindow.h"
#include "lobby/login/LoginWindow.h"
#include "lobby/login/OutofDateWindow.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/mainwindow/MainWndCloseTipWnd.h"
#include "lobby/profile/Userdownload.h"
#include "lobby/reminders/ReminderWindows.h"
#include "lobby/settings/ConfigWindow.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "skin/loader/SkinDataLoader.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {
namespace {

kit::Image SkinImage(const char* node) {
    const kit::Image* image = skin::GetSkinLoader()->Find<kit::Image>(node);
    return image ? *image : kit::Image();
}

// The window is deleted once the loop is back after it closed.
void DeleteOnClose(kit::TopWindow& window) {
    window.WhenClose = [w = &window] {
        w->Close();
        w->DeleteLater();
    };
}

void OpenCentred(kit::TopWindow& window) {
    window.SetRect(kit::Rect(kit::Point(0, 0), window.GetStdSize()));
    window.CenterScreen();
    window.Open();
}

// At its standard size in the bottom-right corner of the work area.
void OpenInCorner(kit::TopWindow& window) {
    kit::Rect area = kit::GetWorkArea();
    kit::Size size = window.GetStdSize();
    window.Sizeable(false);
    window.SetRect(kit::Rect(area.right - size.cx, area.bottom - size.cy, area.right, area.bottom));
    window.Open();
}

bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

}  // namespace

void Client::OpenApp(int appId) {
    if (!store || !mainWindow) return;
    const AppItem* game = store->FindApp(appId);
    if (!game) game = FindAppInGroup(appId, store->groupTree);
    if (!game) {
        Prompt(loginWindow, "错误", "information", DeletedGameMessage(sites));
        return;
    }
    OpenUrl(game->url, mainWindow->GetTabCount() > 0 ? 1 : 0, false);
    statTool.AddEvent("open_app-" + std::to_string(appId), 1);
}

void Client::OpenAppFromReminder(int appId) {
    OpenApp(appId);
    ShowMainWindow(true);
}

void Client::OpenUrl(const std::string& url, int kind, int flag) {
    if (guest) {
        OpenRegistration();
        return;
    }
    for (const std::string& pay : sites.payPrefixes)
        if (!pay.empty() && StartsWith(url, pay)) kind = 3;
    if (kind == 3) {
        kit::LaunchUrl(MakeTransferUrl(url));
        return;
    }
    if (kind == 4) return;
    if (!mainWindow && store) {
        CreateMainWindow();
        if (mainWindow) mainWindow->AttachStore(store.get());
    }
    if (mainWindow) mainWindow->OpenSitePage(url, cookieText, flag != 0);
}

std::string Client::MakeTransferUrl(const std::string& url) {
    bool onSite = false;
    for (const std::string& domain : sites.siteDomains) onSite = onSite || qvbase::IsUrlOnDomain(url, domain);
    if (!onSite || !HoldsLogin() || !userDownload) return url;
    // The service's clock once the profile gave it; until then the local one (a time near zero
    // would make the link one the site refuses).
    std::int64_t seconds = userDownload->serverTime != 0 ? userDownload->ServiceTimeNow() : std::time(nullptr);
    return webLogin->MakeTransferUrl(int(seconds), url);
}

void Client::OpenSiteInBrowser(const std::string& url) { kit::LaunchUrl(MakeTransferUrl(url)); }

std::string Client::MakeXefererValue() const {
    return XefererValue(XefererCheckText(), HoldsLogin() ? &webLogin->ticket : nullptr);
}

void Client::OpenAppTimer(int appId) {
    if (reminders) reminders->OpenAppTimer(appId);
}

void Client::OpenAppsTimerWnd() {
    if (reminders) reminders->OpenAppsTimerWnd();
}

void Client::ShowExpiredTimers(const std::vector<AppTimer>& timers) {
    expiredTimers = timers;
    if (outOfDateWindow) return;
    auto* notice = new OutofDateWindow(timers);
    outOfDateWindow = notice;
    notice->WhenView = [this] { OpenAppsTimerWnd(); };
    DeleteOnClose(*notice);
    OpenInCorner(*notice);
}

// --- Menus.

void Client::BuildTrayMenu(kit::Bar& bar) {
    const bool session = HoldsLogin() || guest;
    if (session) bar.Add("系统设置", SkinImage("menu_setting"), [this] { OpenSettingsWindow(); });
    bar.Sub("帮助", SkinImage("menu_help"), [this](kit::Bar& sub) { BuildHelpMenu(sub); });
    bar.Separator();
    bool shown;
    if (guest || !loginWindow) shown = mainWindow && mainWindow->IsShown();
    else shown = loginWindow->IsShown();
    bar.Add(shown ? "隐藏主窗口" : "显示主窗口", [this] { ToggleMainWindow(); });
    bar.Separator();
    BuildAccountEntries(bar, session);
}

void Client::BuildMainDropMenu(kit::Bar& bar) {
    const bool session = HoldsLogin() || guest;
    if (session) bar.Add("系统设置", SkinImage("menu_setting"), [this] { OpenSettingsWindow(); });
    bar.Sub("帮助", SkinImage("menu_help"), [this](kit::Bar& sub) { BuildHelpMenu(sub); });
    bar.Separator();
    BuildAccountEntries(bar, session);
}

void Client::BuildAccountEntries(kit::Bar& bar, bool session) {
    if (session) {
        bar.Add("帐号导入/导出", [this] { OpenAccountImportWindow(); });
        bar.Add("帐号多开", SkinImage("menu_multiuser"), [this] { RelaunchNonAutomatic(); });
        bar.Add("切换帐号", SkinImage("menu_changeuser"), [this] { AfterMenu([this] { SwitchAccount(); }); });
    }
    bar.Add("退出", [this] { AfterMenu([this] { Quit(); }); });
}

void Client::BuildSubDropMenu(kit::Bar& bar) {
    bar.Add("进入澜星网", [this] { OpenSiteInBrowser(sites.homePage); });
    bar.Add("刷新游戏列表", [this] { RefreshGameList(); });
    bar.Add("系统设置", SkinImage("menu_setting"), [this] { OpenSettingsWindow(); });
    bar.Add("切换帐号", SkinImage("menu_changeuser"), [this] { AfterMenu([this] { SwitchAccount(); }); });
}

void Client::AfterMenu(kit::Callback action) { afterMenu.Post(std::move(action)); }

void Client::SwitchAccount() {
    if (webLogin) webLogin->Logout();
}

void Client::BuildHelpMenu(kit::Bar& bar) {
    bar.Add("意见反馈", [this] { SendFeedback(); });
    bar.Add("新手帮助", [this] { OpenHelpPage(); });
    bar.Add("关于", [this] { OpenAboutWindow(); });
}

void Client::OpenSettingsWindow() {
    delete configWindow.Get();
    auto* window = new ConfigWindow;
    configWindow = window;
    window->whenSaveFailed = [this] { ReportSaveFailure("the settings"); };
    if (!mainWindow) return;  // opened with the next call
    window->WhenClose << [window] { window->DeleteLater(); };  // after its own question
    OpenCentred(*window);
}

void Client::OpenAccountImportWindow() {
    delete accountImportWindow.Get();
    auto* window = new AccountImportWindow(accounts.get());
    accountImportWindow = window;
    if (!mainWindow) return;
    DeleteOnClose(*window);
    OpenCentred(*window);
}

void Client::OpenAboutWindow() {
    if (aboutWindow) return;
    auto* window = new AboutWnd;
    aboutWindow = window;
    DeleteOnClose(*window);
    window->Open();
}

void Client::OpenHelpPage() { kit::LaunchUrl(sites.HelpPage()); }

// The menu list, and the game list too when its last download failed.
void Client::RefreshGameList() {
    if (menuListDownloader) menuListDownloader->Restart();
    if (gameListDownloader && gameListDownloader->failed) gameListDownloader->Restart();
}

void Client::OnMainWindowClose() { closer->OnMainWindowClose(); }

void Client::CloseMainWindow(bool apply) { closer->CloseMainWindow(apply); }

}  // namespace lobby
