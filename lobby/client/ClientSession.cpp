// Login completion: the session's start, a re-login, the logout; the downloads that fill the
// session and the reminders that fire in it.
#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/crash/CrashReport.h"
#include "base/http/HttpReq.h"
#include "base/sysutil/SysUtil.h"
#include "base/threading/OrderedWriter.h"
#include "base/util/CommandLine.h"
#include "kit/core/TimeCallback.h"
#include "kit/richtext/RichText.h"
#include "lobby/ads/Ads.h"
#include "lobby/applist/AppDownloader.h"
#include "lobby/client/Client.h"
#include "lobby/client/SessionTexts.h"

#include "lobby/login/AccountImportWindow.h"
#include "lobby/login/AuthCodeWnd.h"
#include "lobby/login/LoginWindow.h"
#include "lobby/gameservice/ConfiginfoDownload.h"
#include "lobby/gameservice/RequestSigning.h"
#include "lobby/instance/InstanceWindow.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/mainwindow/MainWndCloseTipWnd.h"
#include "lobby/profile/Userdownload.h"
#include "lobby/reminderpopup/ReminderPopUp.h"
#include "lobby/reminders/ReminderWindows.h"
#include "lobby/settings/ConfigWindow.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "sys/log/Logging.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {
namespace {

// The login error the client reports when the session's cookies cannot be stored.
constexpr int kConnectionError = 2;

// The catalogue downloads' addresses, signed form and usage counters.
CatalogueService CatalogueOf(const SiteMap& sites) {
    CatalogueService catalogue;
    catalogue.menuListUrl = sites.MenuListUrl();
    catalogue.gameListUrl = sites.GameListUrl();
    catalogue.signedForm = [] { return SignedFields(); };
    catalogue.addEvent = [](const std::string& event, int count) { statTool.AddEvent(event, unsigned(count)); };
    return catalogue;
}

// Tests may shorten the wait before the advertisements.
int AdsDelayMs() {
    int ms = 0;
    return qvbase::Config::Instance().Get(qvbase::kTestAdsDelayMs.key, ms) && ms >= 0 ? ms : kAdsDelayMs;
}

}  // namespace

void Client::OnLoginDone(bool success) {
    reloginActive = false;
    if (ignoreLoginDone) return;
    loginUnderWay = false;
    siteDomain = sites.siteDomain;
    const std::string xeferer = MakeXefererValue();
    if (!SetSessionCookies(xeferer) && success) {
        // A login that cannot take effect is reported as failed rather than left hanging.
        LOG(LS_WARNING) << "the session cookies were refused";
        OnLoginError(kConnectionError);
        return;
    }
    if (webLogin) cookieText = BuildCookieText(webLogin->ticket, std::to_string(webLogin->uid), xeferer, siteDomain);
    ArmPassportCheck();
    if (success && loggedIn) {  // a re-login: the open pages get the new cookies
        passportRelogin = false;
        CloseAuthCodeWnd();
        DeleteLoginWindow();
        if (mainWindow) mainWindow->SendToAllBrowsers(cookieText);
        if (!pendingUrl.empty()) {
            std::string url = std::move(pendingUrl);
            pendingUrl.clear();
            OpenUrl(url, 0, true);
        }
        LOG(LS_INFO) << "re-login completed";
        return;
    }
    loggedIn = success;
    if (success) {
        const qvbase::Config& config = qvbase::Config::Instance();
        StartFirstSession(config.Has(qvbase::kUpdateRenotify.key) && config.Read(qvbase::kUpdateRenotify) != "off");
    } else {
        EndSession();
    }
}

bool Client::SetSessionCookies(const std::string& xeferer) {
    for (const std::string* url : {&sites.rootUrl, &sites.wwwUrl, &sites.appUrl, &sites.appsUrl})
        if (!qvbase::SetCookie(*url, "Xeferer", xeferer)) return false;
    return true;
}

void Client::ArmPassportCheck() {
    kit::KillSetTimeCallback(kPassportCheckMs, [this] { OnPassportTimer(); }, const_cast<char*>(passportTimerKey));
}

void Client::StartFirstSession(bool resetSize) {
    saveFailureTold = false;
    reloginActive = false;
    passportRelogin = false;
    guest = false;
    if (!webLogin) return;
    if (resetSize) LOG(LS_INFO) << " updated ";
    FixShortcuts();
    RemoveOldAutorun();
    CheckUpdate();
    qvbase::MacAddressList adapters;
    adapters.Collect();
    statTool.SetParamInt("uid", webLogin->uid);
    statTool.SetParam("mac", adapters.text);
    statTool.SetParam("username", "");
    statTool.SetEventText(multiLogin ? "muclogin" : "login", "1");
    statTool.StartOnlineTime();
    statTool.Send(false);

    if (!accountNameMutex.Create(webLogin->loginName)) {
        RefuseDuplicateLogin(kAccountRefusedText);
        return;
    }
    if (!accountIdMutex.Create(std::to_string(webLogin->uid))) {
        RefuseDuplicateLogin(std::string(kAccountRefusedText) + " ");
        return;
    }
    if (webLogin->ticket.empty()) return;

    CloseAuthCodeWnd();
    DeleteLoginWindow();
    closer->DropPrompt();
    // A guest session's store goes once its main window has; it is not saved.
    EndReminders();
    std::unique_ptr<DataManager> guestStore = std::move(store);
    store = std::make_unique<DataManager>(std::to_string(webLogin->uid));
    CreateMainWindow();
    guestStore.reset();
    if (!mainWindow) return;
    qvbase::AnnotateCrashReport("uid", std::to_string(webLogin->uid));
    store->SignalTimersExpired.connect(this, &Client::OnExpiredTimers);
    store->SignalUserData.connect(this, &Client::OnStoreUserData);
    store->Load();
    store->SignalTimerAdded.connect(this, &Client::OnRemindersChanged);
    store->SignalTimerRemoved.connect(this, &Client::OnRemindersChanged);
    reminders = std::make_unique<ReminderWindows>(store.get(), this);
    reminders->SignalFired.connect(this, &Client::OnAppTimerFired);
    if (resetSize) {
        kit::Rect& r = store->dialogRect;
        r.right = r.left + 1045;
        r.bottom = r.top + 720;
    }
    mainWindow->AttachStore(store.get());
    if (mainWindow->GetTabCount() == 0) OpenStartPage();
    if (mainWindow) {
        StartUserDownload();
        StartAppDownload();
        ContinueRegisteredLogin();
        StartConfigInfoDownload();
    }
    ReleaseMultiLoginMutex();
    if (ads) kit::KillSetTimeCallback(AdsDelayMs(), ads->StartCallback(), ads.get());
    LOG(LS_INFO) << "session started";
}

// Another lobby process is logged in with this account: the login is refused over the login
// window (made when there is none, so the refusal is never silent) and logged out.
void Client::RefuseDuplicateLogin(const std::string& text) {
    if (!loginWindow) OpenLoginWindow(true);
    ReleaseMultiLoginMutex();
    if (LoginWindow* login = loginWindow) login->RestoreAfterFailure();
    LOG(LS_INFO) << "login refused: the account is logged in elsewhere";
    Prompt(loginWindow, "错误", "information", text);
    if (webLogin) webLogin->Logout();
}

void Client::EndSession() {
    kit::KillTimeCallback(const_cast<char*>(passportTimerKey));
    backgroundAutoLogin = false;
    guest = false;
    statTool.SetEventText("logout", "1");
    statTool.StopOnlineTime();
    statTool.Send(false);
    accountNameMutex.Close();
    accountIdMutex.Close();
    if (!accounts || !webLogin) return;
    if (LoginWindow* login = loginWindow) login->Show();
    else OpenLoginWindow(true);
    DeleteSessionWindows();
    EndReminders();
    if (store) {
        if (!store->SaveAppTimers()) LOG(LS_WARNING) << "reminders could not be saved";
        store.reset();
    }
    qvbase::OrderedWriter::Stores().Flush();
    menuListDownloader.reset();
    gameListDownloader.reset();
    userDownload.reset();
    configDownload.reset();
    delete configWindow.Get();
    delete accountImportWindow.Get();
    multiLogin = false;
    LOG(LS_INFO) << "session ended";
}

void Client::OpenStartPage() {
    MainWindow* main = mainWindow;
    if (!main) return;
    std::string address = qvbase::GetCommandLineValue("url");
    if (qvbase::HasCommandLineSwitch("background") && backgroundAutoLogin && !loginErrorSeen) Conceal(*main);
    if (!address.empty() && address.rfind("http://", 0) == 0) {
        startUrlOpened = true;
        main->OpenGameTab(address, cookieText, false);
    } else if (store) {
        main->OpenGameTab(sites.HotGamesPage(), cookieText, true);
    }
}

void Client::OpenHotGamesPage() {
    OpenUrl(sites.HotGamesPage(), 2, false);
    statTool.AddEvent("page_home", 1);
}

void Client::StartUserDownload() {
    userDownload = std::make_unique<Userdownload>(sites);
    userDownload->SignalDone.connect(this, &Client::OnUserInfo);
    userDownload->Request();
}

void Client::OnUserInfo() {
    if (!store || !userDownload) return;
    store->SetUserData(
        userDownload->name, userDownload->headUrl,
        [](bool stored) {
            if (stored) LOG(LS_INFO) << "user data stored";
            else LOG(LS_WARNING) << "user data could not be stored";
        },
        this);
    if (!userDownload->bigHeadUrl.empty()) {
        // The same account's picture is the same cache entry: one connection, however many sign-ins.
        if (headImage) headImage->SignalLoaded.disconnect(this);
        headImage = qvbase::CachedImageDownloader::Instance().Get(userDownload->bigHeadUrl);
        headImage->SignalLoaded.connect(this, &Client::StoreMultiAccountInfo);
        StoreMultiAccountInfo();
    }
    if (mainWindow) mainWindow->ReloadTabsAfterLogin();
}

void Client::StartAppDownload() {
    menuListDownloader = std::make_unique<AppDownloader>(AppDownloader::kMenuList, CatalogueOf(sites));
    menuListDownloader->SignalDone.connect(this, &Client::OnMenuListDone);
    menuListDownloader->Start();
    gameListDownloader = std::make_unique<AppDownloader>(AppDownloader::kGameList, CatalogueOf(sites));
    gameListDownloader->SignalDone.connect(this, &Client::OnGameListDone);
    gameListDownloader->SignalFailed.connect(this, &Client::OnGameListFailed);
    gameListDownloader->Start();
}

void Client::OnMenuListDone() {
    if (!menuListDownloader || !store) return;
    store->SetApps(menuListDownloader->model.menuItems);
    if (reminders) reminders->StartManager();
    LOG(LS_INFO) << "menu list ready: " << store->apps.size() << " games";
}

void Client::OnGameListDone() {
    if (!gameListDownloader || !store) return;
    store->SetGroupTree(gameListDownloader->model.root);
    if (reminders) reminders->StartManager();
    // Logged once the list's file, queued before, is written.
    qvbase::OrderedWriter::Stores().Queue([] { return true; }, [](bool) { LOG(LS_INFO) << "catalogue ready"; }, this);
}

// The catalogue shown stays the one stored by an earlier session.
void Client::OnGameListFailed() { LOG(LS_INFO) << "catalogue download failed"; }

void Client::RestartGameListDownload() {
    if (gameListDownloader) gameListDownloader->Start();
}

void Client::StartConfigInfoDownload() {
    configDownload = std::make_unique<ConfiginfoDownload>(sites, cookieText);
    configDownload->SignalDone.connect(this, &Client::OnConfigInfo);
    configDownload->SignalFailed.connect(this, &Client::OnConfigInfoFailed);
    configDownload->Request();
}

void Client::OnConfigInfo() {
    if (!configDownload) return;
    friendRequestInterval = configDownload->interval != 0 ? configDownload->interval : kDefaultFriendInterval;
}

void Client::OnConfigInfoFailed() { friendRequestInterval = kDefaultFriendInterval; }

void Client::OnAppTimerFired(const AppTimer& timer) {
    if (hiddenByBossKey == 1 || !store) return;
    const AppItem* game = store->FindApp(timer.appid);
    if (!game) return;
    if (!tipWindow) {
        tipWindow = std::make_unique<ReminderPopUp>();
        tipWindow->join = [this](int id) { OpenAppFromReminder(id); };
        tipWindow->dismiss = [this](int id, bool on) { OnAppTimerMark(id, on); };
        tipWindow->closed = [this] { OnTipWindowClosed(); };
    }
    tipWindow->Show(timer, *game);
}

void Client::OnTipWindowClosed() {
    if (tipWindow) tipWindow->DeleteWindow();
}

void Client::OnAppTimerMark(int appId, bool on) {
    if (reminders) reminders->OnAppTimerMark(appId, on);
}

void Client::OnRemindersChanged(const AppTimer&) {
    if (store) store->SaveAppTimers([this](bool saved) { if (!saved) ReportSaveFailure("reminders"); }, this);
}

// Posted: the modal prompt must not run inside the window or store that reported the failure.
void Client::ReportSaveFailure(const char* what) {
    LOG(LS_WARNING) << what << " could not be saved";
    if (saveFailureTold || quitting) return;
    saveFailureTold = true;
    kit::PostCallback(
        [this] {
            if (quitting) return;
            kit::Ctrl* owner = mainWindow ? static_cast<kit::Ctrl*>(mainWindow.Get()) : loginWindow.Get();
            Prompt(owner, "提示", "warn", kit::DeQtf(kSaveFailedText));
        },
        &saveFailureTold);
}

void Client::OnStoreUserData(const kit::String&, const kit::String& name) {
    if (instanceWindow) instanceWindow->SetUserTip(name);
}

void Client::OnExpiredTimers(const std::vector<AppTimer>& timers) {
    kit::KillSetTimeCallback(kExpiredNoticeDelayMs, [this, timers] { ShowExpiredTimers(timers); }, this);
}

}  // namespace lobby
