#pragma once
// What the login windows ask of the client (lobby::Client implements it): the operations
// their buttons and flows run beyond the network login itself.
#include <string>

#include "lobby/sitemap/SiteMap.h"

namespace lobby {

class LoginHost {
public:
    virtual ~LoginHost() = default;

    // The site's addresses the windows show or fetch.
    virtual const SiteMap& Sites() const = 0;

    // The login window was closed: the program ends.
    virtual void Quit() = 0;
    // Clears the re-login count, the stored error text and the failure flag before a login.
    virtual void ResetLoginState() = 0;
    // The flag that a login is under way (set when the login window starts one itself).
    virtual void SetLoginUnderWay(bool on) = 0;
    virtual bool IsLoginUnderWay() const = 0;
    // Takes the multi-login mutex of sequence n (0: the first process of a multi-account start).
    virtual void WaitForPreviousInstance(int n) = 0;
    // "快速注册" and "游客登录".
    virtual void OpenRegistration() = 0;
    virtual void StartGuestSession() = 0;
    // Repeats the login of the network login's account with a captcha code.
    virtual void LoginWithAuthCode(const std::string& code, const std::string& type, const std::string& cookie) = 0;
    // A login has completed in this process and no logout followed.
    virtual bool IsLoggedIn() const = 0;
    // Records the network login's account (login time now) in the saved accounts.
    virtual void ContinueRegisteredLogin() = 0;
    // Hands a freshly registered account to a new lobby process; this one quits.
    virtual void RelaunchRegistered(const std::string& ticket, int uid, const std::string& name) = 0;
};

}  // namespace lobby
