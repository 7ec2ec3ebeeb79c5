#pragma once
// The login windows with what the client does around them, without the rest of the lobby:
// the saved accounts and the network login, the automatic login, the login errors' prompts
// and the captcha window, the multi-account start and its wait, quick registration, and the
// record of a completed login. A completed login is reported (onSignedIn) instead of opening
// the main window. The site is whatever the process's proxy reaches (sitesim in tests).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/Ptr.h"
#include "lobby/login/AuthCodeWnd.h"
#include "lobby/login/LoginHost.h"
#include "lobby/login/LoginWindow.h"
#include "lobby/login/RegistrationWnd.h"
#include "login/accounts/AccountManager.h"
#include "sigslot/sigslot.h"
#include "sys/lock/NamedLock.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby::example {

inline constexpr char kMultiLoginLockPrefix[] = "tavlinlobbyma_";

class LoginSession : public LoginHost, public sigslot::has_slots<sigslot::single_threaded> {
public:
    // Everything goes into configDir ("run.config-dir"): the saved accounts and "null_id".
    explicit LoginSession(const std::string& configDir);
    ~LoginSession() override;

    // The start-up decisions of the command line: "/multilogin" with "/name=" and "/seq=" logs
    // that slot's account in after the previous process; otherwise the login window, and the
    // automatic login unless multi-account mode is on.
    void Start();
    bool StartAutoLogin();
    void OpenLoginWindow();

    void Quit() override;
    void ResetLoginState() override;
    void SetLoginUnderWay(bool on) override { loginUnderWay = on; }
    bool IsLoginUnderWay() const override { return loginUnderWay; }
    void WaitForPreviousInstance(int n) override;
    void OpenRegistration() override;
    void StartGuestSession() override {}
    void LoginWithAuthCode(const std::string& code, const std::string& type, const std::string& cookie) override;
    bool IsLoggedIn() const override { return loggedIn; }
    const SiteMap& Sites() const override { return sites; }
    void ContinueRegisteredLogin() override;
    void RelaunchRegistered(const std::string& ticket, int uid, const std::string& name) override {}

    void OnLoginDone(bool on);
    void OnLoginError(int code);

    SiteMap sites;
    AccountManager accounts;
    tavlin::WebLogin login;
    kit::Ptr<LoginWindow> loginWindow;
    kit::Ptr<AuthCodeWnd> authCodeWindow;
    kit::Ptr<RegistrationWnd> registrationWindow;
    bool loggedIn = false;
    bool quit = false;
    std::vector<int> errors;
    // A login completed: the account's name and user id.
    std::function<void(const std::string& name, int uid)> onSignedIn;

private:
    void DeleteLoginWindows();

    bool loginUnderWay = false;
    bool ignoreLoginDone = false;
    sys::NamedLock multiLoginLock;
    sys::NamedLock accountLock;
};

}  // namespace lobby::example
