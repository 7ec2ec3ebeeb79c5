#pragma once
// The application controller: the one object that owns the saved accounts, the network login,
// the service link, the instance window, and during a session the user's store, the main
// window, the downloads and the reminders; every window reaches the others through it.
// Exactly one exists, on AppMain's frame. GUI thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/image/CachedImageDownloader.h"
#include "kit/core/Ptr.h"
#include "kit/core/String.h"
#include "kit/core/TimeCallback.h"
#include "lobby/apps/AppTimer.h"
#include "lobby/client/MultiLoginWait.h"
#include "lobby/instance/InstanceHost.h"
#include "lobby/instance/NamedMutex.h"
#include "lobby/login/LoginHost.h"
#include "lobby/mainwindow/MainWindowClient.h"
#include "lobby/reminders/ReminderHost.h"
#include "lobby/sitemap/SiteMap.h"
#include "sigslot/sigslot.h"

namespace kit {
class Bar;
class Ctrl;
class TopWindow;
}  // namespace kit
namespace tavlin {
class WebLogin;
}
namespace qvbase {
class MPClient;
}
namespace ctrls {
class BrowserCtrl;
class ModelessPrompt;
}

namespace lobby {

class AboutWnd;
class AccountImportWindow;
class AccountManager;
class Ads;
class AppDownloader;
class AuthCodeWnd;
class ConfigWindow;
class ConfiginfoDownload;
class CookieRelay;
class DataManager;
class InstanceWindow;
class LoginWindow;
class MainWindow;
class MainWindowActions;
class MainWindowCloser;
class OutofDateWindow;
class RegistrationWnd;
class ReminderPopUp;
class ReminderWindows;
class SiteProbe;
class UpdatePromptWnd;
class Userdownload;
namespace test {
class ClientPeer;
}

// The identity of the passport-check time callback.
inline constexpr char passportTimerKey[] = "{F01191C0-4918-45ab-8BE4-9C5C4ED2D58A}";
inline constexpr int kPassportCheckMs = 15000;
// The service link starts once the first window has painted, at the latest this long after the start.
inline constexpr int kServiceLinkLateMs = 500;
inline constexpr int kAdsDelayMs = 180000;
inline constexpr int kExpiredNoticeDelayMs = 10000;
inline constexpr std::uint32_t kReloginSpacingMs = 40000;
inline constexpr std::int64_t kDefaultFriendInterval = 300000;
// The version the client reports, and the one its update notice shows.
inline constexpr char kClientVersion[] = "2.3.1.4";
inline constexpr char kUpdateVersionText[] = "2.3";
inline constexpr char kAccountRefusedText[] = "此帐号已经登录，请尝试登录其它帐号！";
// The one prompt of a session whose change could not be written (a full disk).
inline constexpr char kSaveFailedText[] = "更改未能保存：磁盘已满或无法写入，已保存的内容保持不变。";

class Client : public sigslot::has_slots<sigslot::single_threaded>, public kit::Pte<Client>, public ReminderHost,
               public LoginHost, public MainWindowClient, public InstanceHost {
public:
    // sites: the site's addresses, kept for the client's life and handed to its windows.
    explicit Client(SiteMap sites = SiteMapFromSettings());
    ~Client() override;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // --- Construction, start and quit.
    // The start-up decisions taken from the command line; called once by AppMain.
    void Start();
    // Closes every window of the client, the advertisements' included, then runs WhenQuit from
    // the event loop.
    void Quit() override;
    // What ends the program's event loop (AppMain's); nothing by default.
    kit::Callback WhenQuit;

    // --- Showing and hiding.
    void ToggleMainWindow();
    void ShowLoginInsteadOfMain();
    void ShowMainWindowAndLogin() override { ShowLoginInsteadOfMain(); }
    void ShowLoginWindow(bool show) override;
    MainWindow* ShowMainWindow(bool show);
    void BringMainWindowForward() override;
    // The boss key: hides every window of the process (never shows any).
    void ToggleBossKey() override;
    // The main window's boss-key button: the boss key's hiding, and every other lobby process
    // hides its windows too.
    void OnBossKeyButton();
    void OnSoundOffChanged() override;
    void OnBossKeyChanged() override;

    // --- Login completion and the session's start.
    void OnLoginDone(bool loggedIn);
    void OpenStartPage();
    void OpenHotGamesPage() override;
    void StartUserDownload();
    void OnUserInfo();
    void StartAppDownload();
    void OnMenuListDone();
    void OnGameListDone();
    void OnGameListFailed();
    void StartConfigInfoDownload();
    void OnConfigInfo();
    void OnConfigInfoFailed();
    void OnAppTimerFired(const AppTimer& timer);
    void OnAppTimerMark(int appId, bool on) override;
    // A reminder was added or removed: the store gets the session's reminders at once.
    void OnRemindersChanged(const AppTimer& timer);
    // A change the user made could not be written: logged, and told once per session.
    void ReportSaveFailure(const char* what);
    // The reminder pop-up closed: it is deleted.
    void OnTipWindowClosed();
    void OnStoreUserData(const kit::String& imageUrl, const kit::String& name);

    // --- Opening games and pages.
    void OpenApp(int appId) override;
    void OpenAppFromReminder(int appId);
    // kind 3: the user's browser; 4: nothing; any other: a game tab. flag: refresh.
    void OpenUrl(const std::string& url, int kind, int flag) override;
    // The single-sign-on form of an address of the site's domains; any other unchanged.
    std::string MakeTransferUrl(const std::string& url) override;
    void OpenSiteInBrowser(const std::string& url);
    std::string GetSiteDomain() const override { return siteDomain; }
    const SiteMap& Sites() const override { return sites; }
    std::string MakeXefererValue() const;
    void OpenAppTimer(int appId) override;
    void OpenAppsTimerWnd() override;
    void OnExpiredTimers(const std::vector<AppTimer>& timers);
    void ShowExpiredTimers(const std::vector<AppTimer>& timers);

    // --- Menus and the main window's close box.
    void BuildTrayMenu(kit::Bar& bar) override;
    void BuildMainDropMenu(kit::Bar& bar);
    void BuildSubDropMenu(kit::Bar& bar);
    void BuildHelpMenu(kit::Bar& bar);
    void OpenSettingsWindow();
    void OpenAccountImportWindow();
    void OpenAboutWindow();
    void OpenHelpPage();
    void RefreshGameList();
    void OnMainWindowClose() override;
    void CloseMainWindow(bool apply);

    // --- Session upkeep.
    bool StartAutoLogin();
    void OnLoginError(int code);
    void LoginWithAuthCode(const std::string& code, const std::string& type, const std::string& cookie) override;
    void OnAuthCodeWndClosed();
    void CloseAuthCodeWnd();
    void OnReloginCountdown(int result);
    void OnPassportTimer();
    // A game tab's cookies: the site's ticket cookie gone means the page logged the user out.
    void CheckWebLogout(const std::string& cookieText) override;
    void OnWebLogoutAnswer(bool switchAccount);
    // A game tab failed to load address: probes the site.
    void KeepSessionAlive(const std::string& pageUrl) override;
    // The keep-alive probe's answers: from the site's address, then from its game host's.
    void OnSiteProbeDone();
    void OnGameHostProbeDone();
    void ContinueRegisteredLogin() override;

    // --- Update upkeep and feedback.
    void FixShortcuts();
    void RemoveOldAutorun();
    bool CheckUpdate();
    void SendFeedback();

    // --- Guest session, registration and further processes.
    void StartGuestSession() override;
    void OpenRegistration() override;
    void CloseRegistration();
    void RelaunchNonAutomatic() override;
    void RelaunchRegistered(const std::string& ticket, int uid, const std::string& name) override;
    // Multi-account starts: takes "tavlinlobbyma_" + n, then waits for process n - 1.
    void WaitForPreviousInstance(int n) override;
    void ReleaseMultiLoginMutex();
    void StoreMultiAccountInfo();
    void ApplySettingDefaults();
    // The saved accounts, when their store exists; a first start only names the file, which
    // the first saved account creates.
    void LoadAccountStore();

    // --- What the main window and the login window ask.
    bool IsGuest() const override { return guest; }
    bool IsLoggedIn() const override { return loggedIn; }
    kit::String GetCookieText() const override { return cookieText; }
    std::int32_t GetFriendInterval() const override { return std::int32_t(friendRequestInterval); }
    void SetLastPageUrl(const std::string& url) override { lastTabUrl = url; }
    // A page control of the session's windows: its response cookies reach the lobby's cookie
    // store and every other attached page, and theirs reach it.
    void AttachPage(ctrls::BrowserCtrl& page) override;
    // A page reported its address: the game-list download starts again when it is stale.
    void RestartGameListDownload() override;
    // A login the login window starts: clears the re-login count, the pending address and the
    // ignore flag, and marks a login under way.
    void ResetLoginState() override;
    void SetLoginUnderWay(bool on) override { loginUnderWay = on; }
    bool IsLoginUnderWay() const override { return loginUnderWay; }
    // The user name of the own profile; empty without one.
    std::string GetProfileUserName() const override;
    // The network login holds a login (a user id and a session ticket).
    bool HoldsLogin() const override;

    // How prompts are shown (a modal skinned prompt by default; tests record them).
    struct PromptRequest {
        kit::Ctrl* owner;
        std::string title;
        std::string image;  // "information" or "warn"
        std::string qtf;
    };
    void SetPromptShower(std::function<void(const PromptRequest&)> show) { showPrompt = std::move(show); }
    // The default: the skinned modal prompt, whose loop runs until the user answers.
    static void ShowSkinnedPrompt(const PromptRequest& p);

private:
    // Tests arrange and inspect the state below through it.
    friend class test::ClientPeer;

    std::function<void(const PromptRequest&)> showPrompt;
    // How WaitForPreviousInstance waits and reads the time.
    WaitClock waitClock;

    // The accounts, the session and its windows.
    bool multiLogin = false;
    std::unique_ptr<AccountManager> accounts;
    std::unique_ptr<tavlin::WebLogin> webLogin;
    std::unique_ptr<DataManager> store;
    // The reminder manager and the set-reminder and view-reminders windows of the session.
    std::unique_ptr<ReminderWindows> reminders;
    std::unique_ptr<AppDownloader> menuListDownloader;
    std::unique_ptr<AppDownloader> gameListDownloader;
    std::unique_ptr<Userdownload> userDownload;
    kit::Ptr<LoginWindow> loginWindow;
    kit::Ptr<MainWindow> mainWindow;
    kit::Ptr<ConfigWindow> configWindow;
    kit::Ptr<AccountImportWindow> accountImportWindow;
    kit::Ptr<AuthCodeWnd> authCodeWindow;
    kit::Ptr<UpdatePromptWnd> updatePromptWindow;
    kit::Ptr<RegistrationWnd> registrationWindow;
    kit::Ptr<OutofDateWindow> outOfDateWindow;
    std::unique_ptr<InstanceWindow> instanceWindow;
    std::unique_ptr<ReminderPopUp> tipWindow;
    kit::Ptr<AboutWnd> aboutWindow;
    std::unique_ptr<MainWindowCloser> closer;  // the close box's flow and its prompt
    std::int32_t hiddenByBossKey = 0;  // 1 hidden by the boss key, 2 by the main window's button
    std::unique_ptr<SiteProbe> siteProbe;
    std::string siteDomain;
    NamedMutex accountNameMutex{kAccountMutexPrefix};
    NamedMutex accountIdMutex{kUserIdMutexPrefix};
    std::string version;
    std::string subVersion;
    bool backgroundAutoLogin = false;
    bool loginErrorSeen = false;
    bool loggedIn = false;
    bool guest = false;
    kit::String cookieText;
    kit::String lastTabUrl;
    std::vector<AppTimer> expiredTimers;
    bool reloginActive = false;
    qvbase::ImageRef headImage;
    std::string pendingUrl;
    std::int32_t reloginCount = 0;
    bool ignoreLoginDone = false;
    bool passportRelogin = false;
    std::unique_ptr<qvbase::MPClient> serviceLink;
    NamedMutex multiLoginMutex{kMultiLoginMutexPrefix};
    std::int64_t friendRequestInterval = kDefaultFriendInterval;
    std::unique_ptr<ConfiginfoDownload> configDownload;
    bool startUrlOpened = false;
    kit::Ptr<ctrls::ModelessPrompt> webLogoutPrompt;
    std::unique_ptr<Ads> ads;
    // What the main window asks of the client, and the windows of its tabs; made with the window.
    std::unique_ptr<MainWindowActions> mainActions;
    std::unique_ptr<CookieRelay> cookieRelay;
    bool loginUnderWay = false;
    bool quitting = false;  // Quit ran: no window opens any more
    bool saveFailureTold = false;  // this session's prompt about a failed save was shown
    kit::TimeCallback afterMenu;
    // The tick count of the last automatic re-login; none before the first.
    std::optional<std::uint32_t> lastReloginTick;
    // Logins of a "/background" start that failed so far.
    int backgroundLoginErrors = 0;

    // Start-up branches.
    void StartBackground();
    void StartRegistered();
    void StartMultiLogin();
    // Login completion steps.
    bool SetSessionCookies(const std::string& xeferer);
    void RefuseDuplicateLogin(const std::string& text);
    void StartFirstSession(bool resetSize);
    void EndSession();
    void ArmPassportCheck();
    void StartAttempt();
    void Prompt(kit::Ctrl* owner, const char* title, const char* image, const std::string& qtf);
    // Windows.
    void OpenLoginWindow(bool visible);
    void DeleteLoginWindow();
    void DeleteMainWindow();
    void CreateMainWindow();
    void CloseInstanceWindow();
    void DeleteSessionWindows();
    void EndReminders();
    void ForEachSecondaryWindow(const std::function<void(kit::TopWindow&)>& action);
    // Hides a window when a tray can bring it back, else minimises it.
    void Conceal(kit::TopWindow& window);
    void BuildAccountEntries(kit::Bar& bar, bool session);
    // A menu entry that takes windows down (quit, switch account) runs from the main loop: the
    // menu's loop runs inside whoever opened it (a main window button, the tray icon), which
    // must have returned before its window goes.
    void AfterMenu(kit::Callback action);
    void SwitchAccount();
    void SetTrayImage(const char* name);

    const SiteMap sites;
};

}  // namespace lobby
