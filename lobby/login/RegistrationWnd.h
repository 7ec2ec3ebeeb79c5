#pragma once
// The quick-registration window: the site's registration page runs in an embedded browser
// (a tlbrowser host); when the page's cookies say an account was created, the window signs the
// new account in and uncovers its start button.
#include <cstdint>
#include <string>
#include "ctrls/browser/BrowserCtrl.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/ctrls/Button.h"
#include "lobby/sitemap/SiteMap.h"

namespace tavlin {
class WebLogin;
}

namespace lobby {

class LoginHost;

// Whether the address's host is one of the domains or a host under one (case ignored; the
// host ends at "/", "?", "#" or ":", user information before "@" is skipped).
bool IsSiteAddress(const std::string& url, const std::vector<std::string>& domains);

class RegistrationWnd : public ctrls::NcWindow {
public:
    static constexpr int kWidth = 635;
    static constexpr int kHeight = 559;

    RegistrationWnd(LoginHost* host, tavlin::WebLogin* login);
    ~RegistrationWnd() override;

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }

    // Shows the registration page with the statistics sub-version appended.
    void OpenPage(const std::string& subVersion);

    void OnRegistrationCookies(const std::string& text);
    void OnDocumentUrl(const std::string& url);
    void OnNewWindow(const std::string& url, std::uint32_t flags);
    void OnStartGame();
    // The address of the page the browser shows now (its last report).
    const std::string& GetDocumentUrl() const { return documentUrl; }

    // How cookies reach the process's store (qvbase::SetCookie); tests replace it.
    std::function<bool(const std::string& url, const std::string& name, const std::string& value)> setCookie;
    // The tick count and local clock of the registration; tests replace them.
    std::function<std::uint32_t()> tick;
    std::function<std::int64_t()> now;

    ctrls::BrowserCtrl browser;
    kit::Button startButton;

    std::string cookieText;
    std::string ticket;
    std::string regAccount;
    std::int32_t uid = 0;
    std::int64_t regTime = 0;
    std::uint32_t startTick = 0;
    // The four session cookies were set and the account handed to the network login.
    bool accountReady = false;

private:
    LoginHost* host;
    const SiteMap sites;  // the host's, or the defaults without one
    tavlin::WebLogin* login;
    std::string documentUrl;
};

}  // namespace lobby
