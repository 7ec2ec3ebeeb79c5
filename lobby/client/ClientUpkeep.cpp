// Session upkeep: the automatic login, login errors and the captcha, the periodic passport
// check with its automatic re-logins, a game page that logged the user out, the probe of the
// site after a page failed, and the record of a login in the saved accounts.
#include "base/util/Url.h"
#include "ctrls/prompt/ModelessPrompt.h"
#include "kit/core/TimeCallback.h"
#include "kit/richtext/RichText.h"
#include "lobby/client/Client.h"
#include "lobby/client/SessionTexts.h"
#include "lobby/client/SiteProbe.h"
#include "lobby/login/AuthCodeWnd.h"
#include "lobby/login/LoginWindow.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "base/util/CommandLine.h"
#include "login/accounts/AccountManager.h"
#include "skin/loader/ImageLists.h"
#include "sys/log/Logging.h"
#include "tavlin/weblogin/CookieText.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {
namespace {

constexpr int kCaptchaError = 512;
constexpr int kReloginError = 4096;
constexpr int kMaxRelogins = 3;

}  // namespace

void Client::Prompt(kit::Ctrl* owner, const char* title, const char* image, const std::string& qtf) {
    if (showPrompt) showPrompt({owner, title, image, qtf});
}

void Client::StartAttempt() {
    reloginCount = 0;
    pendingUrl.clear();
    ignoreLoginDone = false;
    if (!webLogin) return;
    webLogin->startTick = kit::GetTickCount();
    webLogin->loginState = tavlin::WebLogin::kLoggingIn;
    webLogin->maxRetries = 0;
    webLogin->retryCount = 0;
}

void Client::ResetLoginState() {
    reloginCount = 0;
    pendingUrl.clear();
    ignoreLoginDone = false;
    loginUnderWay = true;
}

bool Client::StartAutoLogin() {
    if (!accounts || !webLogin) return false;
    const tavlin::Account* chosen = nullptr;
    for (const tavlin::Account& a : accounts->accounts)
        if (a.autologin) {
            chosen = &a;
            break;
        }
    if (!chosen) return false;
    if (accountNameMutex.Exists(chosen->name)) {
        LOG(LS_INFO) << "automatic login refused: the account is logged in elsewhere";
        Prompt(loginWindow, "错误", "information", kAccountRefusedText);
        return false;
    }
    StartAttempt();
    loginUnderWay = true;
    webLogin->PostLogin(*chosen);
    return true;
}

void Client::OnLoginError(int code) {
    SetTrayImage("main_icon16_gray");
    kit::KillTimeCallback(const_cast<char*>(passportTimerKey));
    pendingUrl.clear();
    reloginCount = 0;
    reloginActive = false;
    loginUnderWay = false;
    ReleaseMultiLoginMutex();
    if (ignoreLoginDone) return;
    LOG(LS_INFO) << "login error " << code;
    if (code == kReloginError) {
        Prompt(loginWindow, "错误", "information", kit::DeQtf("重登录!"));
        return;
    }
    statTool.AddEvent("login_error-" + std::to_string(code), 1);
    if (passportRelogin) statTool.AddEvent("relogin_authcode_error", 1);
    if (webLogin) statTool.SetParam("username", webLogin->loginName);
    statTool.SetParamInt("uid", 0);
    statTool.Send(true);
    ignoreLoginDone = true;
    if (qvbase::HasCommandLineSwitch("background") && backgroundAutoLogin) {
        if (LoginWindow* login = loginWindow) {
            if (login->IsMinimized()) login->Overlap();
            login->Show();
        } else {
            OpenLoginWindow(true);
        }
        loginErrorSeen = true;
        if (backgroundLoginErrors++ == 0) return;  // the first failure of a background start is silent
    }
    if (!loginWindow) OpenLoginWindow(true);
    if (code == kCaptchaError && loginWindow) {
        if (!authCodeWindow) {
            auto* captcha = new AuthCodeWnd(this);
            captcha->WhenDestroyed = [this] { OnAuthCodeWndClosed(); };
            authCodeWindow = captcha;
        }
        authCodeWindow->RefreshImage();
        authCodeWindow->OnWrongCode();
        if (!authCodeWindow->IsOpen()) authCodeWindow->Open(loginWindow);
        return;
    }
    CloseAuthCodeWnd();
    if (LoginWindow* login = loginWindow) login->RestoreAfterFailure();
    Prompt(loginWindow, "错误", "warn", LoginErrorMessage(code, sites));
}

void Client::OnAuthCodeWndClosed() {
    authCodeWindow = nullptr;
    if (LoginWindow* login = loginWindow) login->RestoreAfterFailure();
}

void Client::CloseAuthCodeWnd() {
    AuthCodeWnd* captcha = authCodeWindow;
    authCodeWindow = nullptr;
    if (!captcha) return;
    captcha->Close();
    delete captcha;
}

void Client::LoginWithAuthCode(const std::string& code, const std::string& type, const std::string& cookie) {
    StartAttempt();
    if (webLogin) webLogin->PostLoginForm(type, cookie, webLogin->account, code);
}

void Client::OnPassportTimer() {
    if (loggedIn && webLogin) webLogin->VerifyPassport();
    else kit::KillTimeCallback(const_cast<char*>(passportTimerKey));
}

void Client::OnReloginCountdown(int result) {
    if (result == 0) {
        reloginCount = 0;
        reloginActive = false;
        passportRelogin = false;
        ArmPassportCheck();
        return;
    }
    if (result == 3) {  // the check itself failed
        ArmPassportCheck();
        passportRelogin = false;
        statTool.SendAlert("ctdown", 1);
        return;
    }
    passportRelogin = true;
    if (ignoreLoginDone) {
        reloginCount = 0;
        reloginActive = false;
        return;
    }
    if (!webLogin || reloginActive) return;
    const std::uint32_t now = kit::GetTickCount();
    if (lastReloginTick && now - *lastReloginTick < kReloginSpacingMs) {
        ArmPassportCheck();
        return;
    }
    if (reloginCount++ < kMaxRelogins) {
        lastReloginTick = now;
        LOG(LS_INFO) << "passport invalid: logging in again";
        webLogin->Login(webLogin->account);
        reloginActive = true;
        statTool.AddEvent("relogin", 1);
        return;
    }
    if (reloginCount > 128) reloginCount = 20;
    ArmPassportCheck();
    statTool.SendAlert("cterror", 1);
}

void Client::CheckWebLogout(const std::string& text) {
    if (!tavlin::GetCookieValue("t", text).empty() || ignoreLoginDone) return;
    if (!qvbase::IsUrlInDomain(lastTabUrl, siteDomain)) return;
    if (webLogoutPrompt) return;
    auto* prompt = new ctrls::ModelessPrompt;  // deletes itself when it closes
    webLogoutPrompt = prompt;
    prompt->SetContentOffsets(kit::Point(20, 20), kit::Point(20, 20));
    prompt->SetWidth(310);
    // One answer per question: "切换帐号" marks it, every way of closing gives it.
    auto switchAccount = std::make_shared<bool>(false);
    prompt->Popup(
        nullptr, "提示", "网页已退出，是否登录原帐号？", skin::AppImgs::warn(),
        [this, switchAccount] { OnWebLogoutAnswer(*switchAccount); }, "确定", {}, "切换帐号",
        [switchAccount] { *switchAccount = true; });
}

void Client::OnWebLogoutAnswer(bool switchAccount) {
    webLogoutPrompt = nullptr;
    if (!webLogin) return;
    if (!switchAccount) {
        StartAttempt();
        pendingUrl = lastTabUrl;
        webLogin->PostLogin(webLogin->account);
        return;
    }
    if (HoldsLogin()) webLogin->Logout();
    webLogin->ticket.clear();
    webLogin->uid = 0;
    accountNameMutex.Close();
    accountIdMutex.Close();
    pendingUrl.clear();
    if (loginWindow) return;
    loggedIn = false;
    ignoreLoginDone = true;
    OpenLoginWindow(true);
}

void Client::KeepSessionAlive(const std::string& pageUrl) {
    auto addresses = ProbeAddresses(pageUrl, siteDomain);
    if (!addresses) return;
    if (!siteProbe) {
        siteProbe = std::make_unique<SiteProbe>();
        siteProbe->WhenBothFailed = [this] { OnLoginError(2); };
        siteProbe->WhenSiteDone = [this] { OnSiteProbeDone(); };
        siteProbe->WhenGameHostDone = [this] { OnGameHostProbeDone(); };
    }
    siteProbe->Start(addresses->first, addresses->second);
}

void Client::OnSiteProbeDone() {
    if (siteProbe) siteProbe->Answered(SiteProbe::kSite);
}

void Client::OnGameHostProbeDone() {
    if (siteProbe) siteProbe->Answered(SiteProbe::kGameHost);
}

void Client::ContinueRegisteredLogin() {
    if (!webLogin || !accounts) return;
    tavlin::Account account = webLogin->account;
    account.logintime = kit::GetSysTime();
    account.uid = webLogin->uid;
    accounts->UpdateQueued(account, [this](bool saved) {
        if (!saved) ReportSaveFailure("the saved account");
    });
}

}  // namespace lobby
