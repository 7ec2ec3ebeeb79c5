#pragma once
// The network login: posts the login form, follows the site's two redirects by hand, keeps the
// ticket and user id it hands back, checks the ticket (passport check) and builds
// single-sign-on transfer links. Everything runs on the GUI thread; the requests run on
// workers and complete there.
//
// Each attempt has its own number: starting a login abandons the one in flight, and an
// answer that belongs to an abandoned attempt is dropped. Every request ends after
// requestTimeoutMs at the latest (login error 0, passport result 3).

#include <cstdint>
#include <memory>
#include <string>

#include "kit/core/TimeCallback.h"
#include "login/accounts/Account.h"
#include "sigslot/sigslot.h"
#include "tavlin/weblogin/CookieText.h"
#include "tavlin/weblogin/LoginSites.h"

namespace qvbase {
class AsyncHttp;
}

namespace tavlin {

class WebLogin {
public:
    // Login states.
    enum { kIdle = 0, kLoggingIn = 1, kLoggedIn = 2 };
    // Error codes of our own, for answers that carry no site code.
    static constexpr int kNoLocation = 12150;     // a 302 without Location
    static constexpr int kCookieRefused = 87;     // a Set-Cookie text the cookie store refused
    static constexpr int kDefaultTimeoutMs = 30000;

    sigslot::signal0<> SignalLoginStarted;      // a login request goes out
    sigslot::signal1<bool> SignalLoggedIn;      // true: logged in; false: Logout
    sigslot::signal1<int> SignalLoginError;     // the site's errCode, 0, or one of ours
    sigslot::signal1<int> SignalVerifyResult;   // 0 valid, 2 not valid, 3 no answer

    int32_t uid = 0;        // 0: not logged in
    std::string ticket;     // the site cookie "t"
    std::string loginName;  // the name of the latest login request
    Account account;        // the account of the latest login request or SetAccount
    int loginState = kIdle;
    int retryCount = 0;
    int maxRetries = 0;
    uint32_t startTick = 0;  // tick count when the latest Login began
    int requestTimeoutMs = kDefaultTimeoutMs;

    WebLogin();
    explicit WebLogin(LoginSites sites);
    ~WebLogin();
    WebLogin(const WebLogin&) = delete;
    WebLogin& operator=(const WebLogin&) = delete;

    // Starts a login without captcha: start tick, state 1, no retries.
    void Login(const Account& a);
    void PostLogin(const Account& a);
    // Posts the login form; with a captcha code the captcha fields go with it and the captcha
    // cookie is stored for the site root first.
    void PostLoginForm(const std::string& captchaType, const std::string& captchaCookie, const Account& a,
                       const std::string& captchaCode);
    // Ends the login locally: abandons a login or passport check in flight, uid 0,
    // SignalLoggedIn(false); the ticket stays.
    void Logout();
    void VerifyPassport();
    bool IsLoggedIn() const { return uid != 0 && !ticket.empty(); }
    void SetAccount(const Account& a) { account = a; }

    std::string MakeTransferUrl(int time, const std::string& url) const;
    std::string MakeTransferUrlFor(const std::string& ticket, int uid, int time, const std::string& url) const;

    const LoginSites& Sites() const { return sites; }

private:
    void AbandonLogin();
    void OnLoginReply();
    void OnRedirectReply();
    void OnVerifyReply();
    void OnLoginTimeout();
    void OnVerifyTimeout();
    void Fail(int code);

    LoginSites sites;
    std::unique_ptr<qvbase::AsyncHttp> formHttp, redirectHttp, verifyHttp;
    kit::TimeCallback loginTimer, verifyTimer;
    unsigned loginAttempt = 0;
    unsigned verifyAttempt = 0;
};

}  // namespace tavlin
