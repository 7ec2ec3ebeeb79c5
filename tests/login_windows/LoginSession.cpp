/*
 * Runs a sign-in from the start-up decision to the recorded account, holding the windows, the
 * saved accounts and the network login together. Start opens the login window and may post a
 * login; the result comes back through the two signals connected in the constructor, to
 * OnLoginDone or OnLoginError. ignoreLoginDone links them: an error sets it and later results are
 * dropped until ResetLoginState clears it, so each new attempt has to reset it first. Two named
 * locks coordinate with other processes, one for the place in a multi-account start and one for
 * the signed-in account.
 */
#include "tests/login_windows/LoginSession.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/util/CommandLine.h"
#include "kit/core/String.h"
#include "lobby/login/LoginPrompt.h"
#include "lobby/login/LoginErrorText.h"
#include "lobby/login/MultiAccountMode.h"
#include "lobby/store/DataManager.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/loader/ImageLists.h"

namespace lobby::example {

LoginSession::LoginSession(const std::string& configDir) {
    // The directory must be set before GetDbPath is asked for the account store below.
    qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, configDir);
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    accounts.Load(DataManager::GetDbPath("account"));
    login.SignalLoggedIn.connect(this, &LoginSession::OnLoginDone);
    login.SignalLoginError.connect(this, &LoginSession::OnLoginError);
}

LoginSession::~LoginSession() {
    DeleteLoginWindows();
    delete registrationWindow.Get();
}

void LoginSession::DeleteLoginWindows() {
    // The captcha window goes first because its WhenDestroyed handler uses loginWindow.
    delete authCodeWindow.Get();
    delete loginWindow.Get();
}

void LoginSession::OpenLoginWindow() {
    if (loginWindow) return;
    loginWindow = new LoginWindow(&accounts, &login, this);
    loginWindow->OpenMain();
}

void LoginSession::Start() {
    if (qvbase::HasCommandLineSwitch("multilogin")) {
        int seq = kit::ScanInt(qvbase::GetCommandLineValue("seq"));
        if (!kit::IsNull(seq) && seq > 0) WaitForPreviousInstance(seq);
        std::string name = qvbase::GetCommandLineValue("name");
        OpenLoginWindow();
        std::vector<MultiAccountEntry> slots;
        DataManager shared("null_id");
        shared.LoadMultiAccounts(slots);
        // The first slot with the name wins; without a match the login window just stays open for
        // the user.
        for (const MultiAccountEntry& slot : slots)
            if (slot.jid == name) {
                tavlin::Account a;
                a.name = name;
                a.passwd = slot.pwd;
                a.autologin = false;
                a.savepasswd = true;
                loginWindow->StartLogin(kit::IsNull(seq) ? 0 : seq, a);
                break;
            }
        return;
    }
    OpenLoginWindow();
    if (!IsMultiAccountMode()) StartAutoLogin();
}

bool LoginSession::StartAutoLogin() {
    for (const tavlin::Account& a : accounts.accounts) {
        if (!a.autologin) continue;
        // Only the first account marked for automatic login counts: if another process holds it,
        // the search ends here with a prompt.
        if (sys::NamedLock::IsHeld(kAccountLockPrefix + a.name)) {
            LoginPrompt(loginWindow, "错误", skin::AppImgs::information(), "此帐号已经登录，请尝试登录其它帐号！", "确定");
            return false;
        }
        ResetLoginState();
        if (loginWindow) loginWindow->Panel().SetAccount(a);
        login.PostLogin(a);
        return true;
    }
    return false;
}

void LoginSession::Quit() {
    quit = true;
    DeleteLoginWindows();
    delete registrationWindow.Get();
}

void LoginSession::ResetLoginState() { ignoreLoginDone = false; }

void LoginSession::WaitForPreviousInstance(int n) {
    // Takes its own name before waiting, so the process after it finds something to wait for: with
    // n = 2 it holds "tavlinlobbyma_2" and polls "tavlinlobbyma_1".
    if (multiLoginLock.Acquire(kMultiLoginLockPrefix + std::to_string(n)) != sys::NamedLock::Result::Acquired) return;
    if (n <= 0) return;
    std::string previous = kMultiLoginLockPrefix + std::to_string(n - 1);
    // Before any window exists: the previous process needs a moment to take its own name.
    for (int waited = 0; waited < 10000; waited += 500) {
        // A free name can also mean that the previous process has not started yet, so it must be
        // free again a second later. The loop counts only its 500 ms sleeps, giving 20 rounds, and
        // then the login goes ahead anyway.
        if (!sys::NamedLock::IsHeld(previous)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            if (!sys::NamedLock::IsHeld(previous)) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

void LoginSession::OpenRegistration() {
    if (registrationWindow) {
        registrationWindow->SetForeground();
        return;
    }
    registrationWindow = new RegistrationWnd(this, &login);
    registrationWindow->WhenClose = [this] { delete registrationWindow.Get(); };
    registrationWindow->OpenPage("1");
    registrationWindow->CenterScreen();
    registrationWindow->OpenMain();
}

void LoginSession::LoginWithAuthCode(const std::string& code, const std::string& type, const std::string& cookie) {
    ResetLoginState();
    // Repeats the login for the account of the last attempt, this time with the captcha's code.
    login.PostLoginForm(type, cookie, login.account, code);
}

void LoginSession::ContinueRegisteredLogin() {
    tavlin::Account a = login.account;
    a.logintime = kit::GetSysTime();
    a.uid = login.uid;
    accounts.Update(a);
}

void LoginSession::OnLoginDone(bool on) {
    if (!on) {
        loggedIn = false;
        accountLock.Release();
        return;
    }
    if (ignoreLoginDone) return;
    // Only Held refuses the login; any other result lets it continue. The lock is then kept until
    // a logged-out signal or the end of the session.
    if (accountLock.Acquire(kAccountLockPrefix + login.loginName) == sys::NamedLock::Result::Held) {
        multiLoginLock.Release();
        if (loginWindow) {
            loginWindow->RestoreAfterFailure();
            LoginPrompt(loginWindow, "错误", skin::AppImgs::information(), "此帐号已经登录，请尝试登录其它帐号！", "确定");
        }
        login.Logout();
        return;
    }
    loggedIn = true;
    DeleteLoginWindows();
    ContinueRegisteredLogin();
    multiLoginLock.Release();
    if (onSignedIn) onSignedIn(login.loginName, login.uid);
}

void LoginSession::OnLoginError(int code) {
    // Released even for an error that is ignored below, so the next process in a multi-account
    // start is not kept waiting.
    multiLoginLock.Release();
    if (ignoreLoginDone) return;
    errors.push_back(code);
    // Returns before ignoreLoginDone is set, so a following login result is still accepted.
    if (code == kReloginRequired) {
        ShowLoginError(loginWindow, code, sites);
        return;
    }
    ignoreLoginDone = true;
    // Makes sure loginWindow exists, since the code below dereferences it.
    OpenLoginWindow();
    if (code == kCaptchaRequired) {
        if (!authCodeWindow) {
            authCodeWindow = new AuthCodeWnd(this);
            authCodeWindow->WhenDestroyed = [this] {
                authCodeWindow = nullptr;
                if (loginWindow) loginWindow->RestoreAfterFailure();
            };
        }
        authCodeWindow->RefreshImage();
        authCodeWindow->OnWrongCode();
        if (!authCodeWindow->IsOpen()) authCodeWindow->Open(loginWindow);
        return;
    }
    // Any other error ends a captcha round that was still open.
    delete authCodeWindow.Get();
    loginWindow->RestoreAfterFailure();
    ShowLoginError(loginWindow, code, sites);
}

}  // namespace lobby::example
