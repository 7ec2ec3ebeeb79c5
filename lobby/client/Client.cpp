// The client's construction, start-up branches, quit and destruction, and the showing and
// hiding of its windows.
#include "lobby/client/Client.h"

#include <thread>

#include "base/config/Config.h"
#include "base/threading/OrderedWriter.h"
#include "base/http/HttpReq.h"
#include "base/util/CommandLine.h"
#include "ctrls/lookframe/skin/LookFrameSkin.h"
#include "ctrls/prompt/AboutWnd.h"
#include "ctrls/prompt/ModelessPrompt.h"
#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/UpdatePromptWnd.h"
#include "kit/core/App.h"
#include "kit/core/Path.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/MenuPopUp.h"
#include "lobby/ads/Ads.h"
#include "lobby/applist/AppDownloader.h"
#include "lobby/applist/IconCache.h"
#include "lobby/browser/CookieRelay.h"
#include "lobby/client/MainWindowActions.h"
#include "lobby/client/Relaunch.h"
#include "lobby/client/SessionTexts.h"
#include "lobby/client/SiteProbe.h"
#include "lobby/client/WebLoginSites.h"

#include "lobby/login/AccountImportWindow.h"
#include "lobby/login/AuthCodeWnd.h"
#include "lobby/login/LoginWindow.h"
#include "lobby/login/OutofDateWindow.h"
#include "lobby/login/RegistrationWnd.h"
#include "lobby/gameservice/ConfiginfoDownload.h"
#include "lobby/instance/InstanceWindow.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/mainwindow/MainWndCloseTipWnd.h"
#include "lobby/profile/Userdownload.h"
#include "lobby/reminderpopup/ReminderPopUp.h"
#include "lobby/reminders/AppsTimerWnd.h"
#include "lobby/reminders/ReminderWindows.h"
#include "lobby/reminders/SetTimerWindow.h"
#include "lobby/settings/ConfigWindow.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/loader/ImageLists.h"
#include "sys/file/WholeFile.h"
#include "sys/log/Logging.h"
#include "tavlin/service/MPClient.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {
namespace {

// Builds the client, picks a start-up branch from the command line, shows and hides its windows,
// and takes everything down again. The constructor creates the long-lived parts and connects the
// login signals; Start then opens the login window or completes a handed-over login, and both
// kinds of login end in OnLoginDone. Windows are held through Ptr members and deleted by hand,
// while the other parts sit in unique_ptr members. Quit closes the windows and posts WhenQuit, and
// the destructor repeats much of that teardown for a client that never quit. Once quitting is set,
// neither the login window nor the main window can be created.
constexpr char kInfoFileName[] = "info.ini";

// The sub-version of the program folder's "info.ini"; empty without the file.
std::string ReadSubVersion(const std::string& path) {
    std::string text;
    return sys::ReadWholeFile(path, text) ? SubVersionOf(text) : std::string();
}

kit::Image NamedAppImage(const std::string& name) { return skin::AppImgs::Iml().Get(kit::String(name)); }

// The timer functions identify a callback by this array's address, not by its text, so arming,
// re-arming and the destructor's kill must all use this one array.
constexpr char kServiceLinkTimerKey[] = "service link start";

// Can be reached both from the late timer and from the first paint. A link that already has its
// window is left alone, so the second call does nothing.
void CreateServiceLink() {
    qvbase::MPClient* link = qvbase::MPClient::Instance();
    if (link && !link->GetHwnd()) link->Create();
}

// The service link's window and X connection, and the updater it starts when no service runs
// (a thread, libcurl and its libraries, disk syncs of the log), would delay the first window: the
// link starts once that window has painted, or kServiceLinkLateMs after the start when none
// paints (an unseen automatic login).
void CreateServiceLinkAfterFirstPaint() {
    auto* key = const_cast<char*>(kServiceLinkTimerKey);
    // The late timer is armed first; the first paint then replaces it under the same key with one
    // due at once, so a paint after 120 ms starts the link at about 120 ms instead of 500. If the
    // timer has already fired, the re-armed call finds the window and returns.
    kit::SetTimeCallback(kServiceLinkLateMs, CreateServiceLink, key);
    kit::Ctrl::WhenFirstPaint([key] { kit::KillSetTimeCallback(0, CreateServiceLink, key); });
}

}  // namespace

// The parameter has been moved from by the time the body runs, so the body must read the member
// sites, never siteMap. That member is declared last in the class and is therefore initialised
// after all the others; no other member's initialiser may depend on it.
Client::Client(SiteMap siteMap)
    : waitClock{[](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
                [] { return kit::GetTickCount(); }},
      sites(std::move(siteMap)) {
    showPrompt = &Client::ShowSkinnedPrompt;
    accounts = std::make_unique<AccountManager>();
    cookieRelay = std::make_unique<CookieRelay>();
    webLogin = std::make_unique<tavlin::WebLogin>(WebLoginSites(sites));
    serviceLink = std::make_unique<qvbase::MPClient>("lobby");
    // The window class has to exist before the link's window is created, which happens later, from
    // the timer or the first paint.
    qvbase::MPClient::RegisterWindowClass();
    CreateServiceLinkAfterFirstPaint();
    LoadAccountStore();
    instanceWindow = std::make_unique<InstanceWindow>(this, webLogin.get());
    ApplySettingDefaults();
    ads = std::make_unique<Ads>(sites.AdConfigUrl());
    ads->Create();
    if (instanceWindow) instanceWindow->OpenHidden();
    if (webLogin) {
        // Connected during construction, so the handlers are in place before Start can begin a
        // login.
        webLogin->SignalLoggedIn.connect(this, &Client::OnLoginDone);
        webLogin->SignalLoginError.connect(this, &Client::OnLoginError);
        webLogin->SignalVerifyResult.connect(this, &Client::OnReloginCountdown);
    }
    closer = std::make_unique<MainWindowCloser>();
    closer->WhenQuit = [this] { Quit(); };
    // The main window is looked up when the request comes, not captured, because it is created and
    // deleted with each session while the closer stays. Without an instance window there is no
    // tray icon to pass, hence the null.
    closer->WhenHide = [this] {
        if (MainWindow* main = mainWindow)
            HideToTrayOrMinimize(*main, instanceWindow ? &instanceWindow->trayIcon : nullptr);
    };
}

void Client::ShowSkinnedPrompt(const PromptRequest& p) {
    ctrls::Prompt(p.owner, p.title.c_str(), NamedAppImage(p.image), p.qtf.c_str(), "确定");
}

Client::~Client() {
    siteProbe.reset();
    qvbase::OrderedWriter::Stores().Flush();  // no completion is posted after the kill below
    // Each address is a separate timer identity: killing the callbacks of this leaves those keyed
    // by WhenQuit, saveFailureTold or the passport key pending, so every key needs its own kill
    // before the members go.
    kit::KillTimeCallback(this);
    kit::KillTimeCallback(&WhenQuit);
    kit::KillTimeCallback(&saveFailureTold);
    kit::KillTimeCallback(const_cast<char*>(passportTimerKey));
    DeleteMainWindow();
    reminders.reset();
    store.reset();
    // The instance window was constructed with a raw pointer to webLogin, so it must be gone
    // before webLogin is reset below.
    CloseInstanceWindow();
    webLogin.reset();
    accounts.reset();
    menuListDownloader.reset();
    gameListDownloader.reset();
    userDownload.reset();
    closer.reset();
    // Quit may already have deleted this window and those below. The repeated delete relies on Ptr
    // becoming null when its window is destroyed, since deleting null does nothing; a plain
    // pointer here would be deleted twice.
    delete registrationWindow.Get();
    configDownload.reset();
    // Windows Quit deletes, for a client destroyed without it.
    delete outOfDateWindow.Get();
    delete updatePromptWindow.Get();
    delete aboutWindow.Get();
    delete configWindow.Get();
    delete accountImportWindow.Get();
    delete webLogoutPrompt.Get();
    tipWindow.reset();
    delete authCodeWindow.Get();
    delete loginWindow.Get();
    if (ads) {
        // The advertisement timers are keyed by the object's address, so they are killed while ads
        // still holds it.
        kit::KillTimeCallback(ads.get());
        ads->Destroy();
        ads.reset();
    }
    ReleaseMultiLoginMutex();
    kit::KillTimeCallback(const_cast<char*>(kServiceLinkTimerKey));
    serviceLink.reset();
}

void Client::LoadAccountStore() {
    if (!accounts) return;
    std::string path = DataManager::GetDbPath("account");
    if (kit::FileExists(path)) accounts->Load(path);
    else accounts->dbPath = path;
}

void Client::Start() {
    subVersion = ReadSubVersion(kit::GetExeDirFile(kInfoFileName));
    version = kClientVersion;
    statTool.SetParam("ver", version);
    statTool.SetParam("subver", subVersion);
    // The skin and the frames are installed before any branch below opens a window.
    skin::LoadDefaultSkin();
    ctrls::InstallSkinFrames();
    multiLogin = false;
    // The first matching switch wins: with both "background" and "multilogin" given, only
    // StartBackground runs. Without any of the four, the login window opens visibly and an
    // automatic login is tried behind it, except in multi-account mode, where StartAutoLogin is
    // not even called.
    if (qvbase::HasCommandLineSwitch("background")) {
        StartBackground();
    } else if (qvbase::HasCommandLineSwitch("nonautomaticlogin")) {
        if (!loginWindow) OpenLoginWindow(true);
    } else if (qvbase::HasCommandLineSwitch("registerstart")) {
        StartRegistered();
    } else if (qvbase::HasCommandLineSwitch("multilogin")) {
        StartMultiLogin();
    } else {
        if (!loginWindow) OpenLoginWindow(true);
        if (!LoginWindow::IsMultiAccountMode() && StartAutoLogin()) backgroundAutoLogin = true;
    }
}

// The login is tried first because its result decides whether the window may stay concealed: if no
// automatic login starts, the user needs a visible window to log in.
void Client::StartBackground() {
    if (StartAutoLogin()) {
        backgroundAutoLogin = true;
        if (!loginWindow) OpenLoginWindow(false);  // the login runs unseen, the lobby in the tray
    } else if (!loginWindow) {
        OpenLoginWindow(true);
    }
}

// The freshly registered account of another lobby process: its ticket comes in a private
// hand-over file, never on the command line.
void Client::StartRegistered() {
    std::string ticket = TakeTicketFile(qvbase::GetCommandLineValue("tfile"));
    std::string idText = qvbase::GetCommandLineValue("id");
    int uid = kit::ScanInt(idText);
    // Printing the number back must reproduce the text exactly, which rejects ids that merely
    // begin with a number or are written differently: "042" scans as 42, prints as "42" and is
    // refused. Zero and negative ids are refused too.
    if (ticket.empty() || kit::IsNull(uid) || uid <= 0 || std::to_string(uid) != idText) {
        LOG(LS_WARNING) << "registered start without a usable ticket or id";
        if (!loginWindow) OpenLoginWindow(true);
        return;
    }
    std::string name = qvbase::GetCommandLineValue("name");
    // The login is filled in by hand from the hand-over instead of being requested from the
    // network. The account carries no password and is marked neither for automatic login nor for
    // saving a password.
    webLogin->ticket = ticket;
    webLogin->uid = uid;
    webLogin->loginName = name;
    tavlin::Account account;
    account.name = name;
    account.uid = uid;
    account.autologin = false;
    account.savepasswd = false;
    account.logintime = kit::GetSysTime();
    webLogin->SetAccount(account);
    // Both the root and the www address need the id and the ticket. The chain stops at the first
    // refusal, and cookies set before it are not taken back.
    bool set = qvbase::SetCookie(sites.rootUrl, "id", idText) && qvbase::SetCookie(sites.rootUrl, "t", ticket) &&
               qvbase::SetCookie(sites.wwwUrl, "id", idText) && qvbase::SetCookie(sites.wwwUrl, "t", ticket);
    if (!set) {
        // Without a window the lobby would live on in the tray alone.
        LOG(LS_WARNING) << "registered start: the session cookies were refused";
        if (!loginWindow) OpenLoginWindow(true);
        return;
    }
    // Set only after all four cookies were accepted, and before OnLoginDone, which is called
    // directly here because no network login runs to raise the signal.
    webLogin->loginState = tavlin::WebLogin::kLoggedIn;
    SetTrayImage("main_icon16");
    OnLoginDone(true);
}

void Client::StartMultiLogin() {
    int seq = kit::ScanInt(qvbase::GetCommandLineValue("seq"));
    if (kit::IsNull(seq)) {  // no sequence number: a plain start
        if (!loginWindow) OpenLoginWindow(true);
        return;
    }
    // With seq 3 this takes the mutex for 3 and waits for process 2, so the processes start one
    // after another. A seq of 0 or below goes ahead without waiting.
    if (seq > 0) WaitForPreviousInstance(seq);
    std::string name = qvbase::GetCommandLineValue("name");
    if (loginWindow) return;
    multiLogin = true;
    OpenLoginWindow(true);
    tavlin::Account account;
    account.name = name;
    account.autologin = false;
    account.savepasswd = true;
    // The multi-account entries live in a store shared under the id "null_id", not in a user's own
    // store. This local instance is separate from the member store, which belongs to the session.
    DataManager shared("null_id");
    if (!shared.Load()) return;
    std::vector<MultiAccountEntry> entries;
    shared.LoadMultiAccounts(entries);
    for (const MultiAccountEntry& entry : entries) {
        // The first entry whose jid equals the name supplies the password and starts the login. If
        // none matches, or the store does not load, the login window simply stays open for the
        // user.
        if (entry.jid != name) continue;
        account.passwd = entry.pwd;
        if (LoginWindow* login = loginWindow) login->StartLogin(seq, account);
        return;
    }
}

void Client::Quit() {
    // An open menu runs a loop of its own inside whoever opened it: it closes first, and the
    // quit runs once that caller has returned.
    if (kit::MenuPopUp* menu = kit::MenuBar::GetOpenMenu()) {
        menu->Dismiss();
        AfterMenu([this] { Quit(); });
        return;
    }
    LOG(LS_INFO) << "Quit";
    // Set before any window is deleted, so that a handler running during the teardown cannot open
    // a new login or main window.
    quitting = true;
    // A prompt waiting for an answer gives way, so its caller goes on and the loop can end.
    for (kit::Ctrl* top : kit::Ctrl::GetTopCtrls())
        if (auto* window = dynamic_cast<kit::TopWindow*>(top); window && window->InLoop()) window->Break();
    tipWindow.reset();
    if (MainWindow* main = mainWindow) {
        // The icons and the window's placement are saved while the main window still exists.
        IconCache::Save();
        main->SavePlacement();
        DeleteMainWindow();
    }
    CloseInstanceWindow();
    // The reminder windows go before the store, whose timers are saved for the last time just
    // below.
    EndReminders();
    if (store) {
        if (!store->SaveAppTimers()) LOG(LS_WARNING) << "reminders could not be saved";
        store.reset();
    }
    // Comes after the last save, so that writes the store has queued with this writer are finished
    // before the quit goes on.
    qvbase::OrderedWriter::Stores().Flush();
    delete outOfDateWindow.Get();
    delete updatePromptWindow.Get();
    delete aboutWindow.Get();
    delete authCodeWindow.Get();
    DeleteLoginWindow();
    delete configWindow.Get();
    delete accountImportWindow.Get();
    closer->DropPrompt();
    delete registrationWindow.Get();
    // An open question would keep the event loop running.
    delete webLogoutPrompt.Get();
    // So would an advertisement's pop-up until its own time-out.
    if (ads) ads->Destroy();
    // The loop ends here, whatever other window is still open; posted, so that modal loops
    // broken above have returned first.
    kit::KillTimeCallback(&WhenQuit);
    // Posted under the address of WhenQuit, whose earlier callbacks were just killed: a second
    // Quit replaces the pending call instead of adding another, and the destructor can withdraw
    // it.
    if (WhenQuit) kit::PostCallback(WhenQuit, &WhenQuit);
}

// Takes down only part of what Quit does: the login, captcha, settings and account-import windows
// stay, as do the store and the reminders.
void Client::DeleteSessionWindows() {
    delete outOfDateWindow.Get();
    delete updatePromptWindow.Get();
    closer->DropPrompt();
    delete registrationWindow.Get();
    delete aboutWindow.Get();
    DeleteMainWindow();
}

void Client::CloseInstanceWindow() {
    if (!instanceWindow) return;
    // The key is released before the other processes are told to register again; one that reacted
    // sooner would find it still taken. Only the process whose state says owned sends the command.
    instanceWindow->UnregisterBossKey();
    if (instanceWindow->hotKeyState.owned) {
        EnumTopLevelWindows(instanceWindow->hotKeyState, BroadcastReRegisterProc);
        kit::FlushMessages(2 * kCommandTimeoutMs);  // the command must leave before the process does
    }
    instanceWindow.reset();
}

void Client::OpenLoginWindow(bool visible) {
    if (quitting) return;
    auto* window = new LoginWindow(accounts.get(), webLogin.get(), this);
    // Stored before OpenMain, so that code reached while the window opens already finds it through
    // loginWindow.
    loginWindow = window;
    window->OpenMain();
    if (!visible) Conceal(*window);
}

void Client::DeleteLoginWindow() {
    delete loginWindow.Get();
    loginWindow = nullptr;
}

void Client::CreateMainWindow() {
    // The old window goes even when the client is quitting; only the creation of a new one is
    // refused.
    DeleteMainWindow();
    if (quitting) return;
    auto* window = new MainWindow(this);
    mainWindow = window;
    mainActions = std::make_unique<MainWindowActions>(*this);
    // Wired before OpenMain, so that requests the window raises while opening already reach the
    // actions.
    mainActions->Wire(*window);
    window->OpenMain();
}

void Client::DeleteMainWindow() {
    delete mainWindow.Get();  // its requests reach the actions while it goes
    mainWindow = nullptr;
    mainActions.reset();
}

void Client::EndReminders() {
    reminders.reset();
    tipWindow.reset();
}

void Client::Conceal(kit::TopWindow& window) {
    // Without a tray nothing could bring a hidden window back: it is minimised instead.
    if (instanceWindow && instanceWindow->trayIcon.IsTrayAvailable()) window.Hide();
    else window.Minimize();
}

void Client::SetTrayImage(const char* name) {
    if (instanceWindow) instanceWindow->trayIcon.Icon(NamedAppImage(name));
}

void Client::AttachPage(ctrls::BrowserCtrl& page) { cookieRelay->Attach(page); }

bool Client::HoldsLogin() const { return webLogin && webLogin->IsLoggedIn(); }

std::string Client::GetProfileUserName() const { return userDownload ? userDownload->name : std::string(); }

// The pointers are collected before the first call, so an action may show or hide windows but must
// not delete one that comes later in the list. The main, login and captcha windows are not
// included; callers handle them separately.
void Client::ForEachSecondaryWindow(const std::function<void(kit::TopWindow&)>& action) {
    kit::TopWindow* windows[] = {configWindow.Get(),       accountImportWindow.Get(), aboutWindow.Get(),
                                 updatePromptWindow.Get(), registrationWindow.Get(),  outOfDateWindow.Get(),
                                 reminders ? reminders->GetSetTimerWindow() : nullptr,
                                 reminders ? reminders->GetAppsTimerWnd() : nullptr,
                                 closer->GetPrompt()};
    for (kit::TopWindow* w : windows)
        if (w) action(*w);
}

MainWindow* Client::ShowMainWindow(bool show) {
    // Cleared on every call, even when there is no main window or show is false, so any explicit
    // show or hide ends the boss-key state.
    hiddenByBossKey = 0;
    MainWindow* main = mainWindow;
    if (!main) return nullptr;
    if (show) {
        if (main->IsMinimized()) main->Overlap();
        else main->SetForeground();
    }
    main->Show(show);
    main->ShowSecondaryWindows(show);
    ForEachSecondaryWindow([show](kit::TopWindow& w) { w.Show(show); });
    return main;
}

void Client::ShowLoginWindow(bool show) {
    // A guest session or a held login has no use for the login window, so the call does nothing
    // then.
    if (guest || !webLogin || HoldsLogin()) return;
    LoginWindow* login = loginWindow;
    if (!login) {
        OpenLoginWindow(true);
        return;
    }
    if (show) {
        if (login->IsMinimized()) login->Overlap();
        else login->SetForeground();
    }
    login->Show(show);
    if (AuthCodeWnd* captcha = authCodeWindow) captcha->Show(show);
}

void Client::ToggleMainWindow() {
    if (guest) {
        ShowMainWindow(!(mainWindow && mainWindow->IsShown()));
        return;
    }
    if (!webLogin) return;
    bool target = true;
    // An existing login window alone decides the direction; the main window counts only when there
    // is none. With the login window hidden and the main window shown, target stays true and both
    // are shown rather than hidden.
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
    if (MainWindow* main = mainWindow) {
        // The mark changes to 1 only if the main window was visible. Pressing the key again, with
        // everything already hidden, leaves the earlier mark as it is.
        if (main->IsShown()) {
            hiddenByBossKey = 1;
            Conceal(*main);
        }
        main->ShowSecondaryWindows(false);
        ForEachSecondaryWindow([this](kit::TopWindow& w) {
            if (w.IsShown()) Conceal(w);
        });
    }
    if (LoginWindow* login = loginWindow; login && login->IsShown()) Conceal(*login);
    if (AuthCodeWnd* captcha = authCodeWindow; captcha && captcha->IsShown()) Conceal(*captcha);
    LOG(LS_INFO) << "boss key: windows hidden";
}

void Client::OnBossKeyButton() {
    // The main window is hidden before ToggleBossKey runs, which then finds it not shown and
    // leaves the mark at 2. In the other order it would be overwritten with 1.
    hiddenByBossKey = 2;
    if (MainWindow* main = mainWindow) main->Hide();
    ToggleBossKey();
    if (instanceWindow) EnumTopLevelWindows(instanceWindow->hotKeyState, BroadcastBossKeyProc);
}

void Client::BringMainWindowForward() {
    // ShowMainWindow restores a minimised window without calling SetForeground, and otherwise
    // calls it before Show; repeating it here covers both cases.
    if (MainWindow* main = ShowMainWindow(true)) main->SetForeground();
}

void Client::OnSoundOffChanged() {
    if (mainWindow) mainWindow->OnSoundOffChanged();
}

void Client::OnBossKeyChanged() {
    if (mainWindow) mainWindow->OnBossKeyChanged();
}

}  // namespace lobby
