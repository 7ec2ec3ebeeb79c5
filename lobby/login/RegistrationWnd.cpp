#include "lobby/login/RegistrationWnd.h"

#include <cctype>
#include <charconv>
#include <ctime>

#include "base/http/HttpReq.h"
#include "base/util/UrlHost.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/core/TimeCallback.h"
#include "kit/shell/LaunchUrl.h"
#include "lobby/login/LoginHost.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "sys/log/Logging.h"
#include "tavlin/weblogin/CookieText.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {

namespace {

constexpr int kHostFlags = 3;   // no 3-D border, no scroll bars
const kit::Rect kBrowserRect = kit::RectC(3, 30, 629, 525);
const kit::Rect kBrowserDoneRect = kit::RectC(3, 30, 629, 438);

bool ParseInt32(const std::string& text, std::int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string LocalTimeText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

bool IsSiteAddress(const std::string& url, const std::vector<std::string>& domains) {
    const auto parts = qvbase::SplitAuthority(url);
    if (!parts) return false;
    for (const std::string& domain : domains)
        if (qvbase::IsHostInDomain(parts->host, domain)) return true;
    return false;
}

RegistrationWnd::RegistrationWnd(LoginHost* host, tavlin::WebLogin* login)
    : host(host), sites(host ? host->Sites() : SiteMap()), login(login) {
    setCookie = [](const std::string& url, const std::string& name, const std::string& value) {
        return qvbase::SetCookie(url, name, value);
    };
    tick = [] { return kit::GetTickCount(); };
    now = [] { return std::int64_t(std::time(nullptr)); };

    Title("快速注册");
    SetCaption("澜星游戏大厅");
    MaximizeBox(false);
    MinimizeBox(false);
    Sizeable(false);
    TopMost(true);
    ctrls::BindFrameWindow(*this, "window_registration");
    SetRect(kit::RectC(0, 0, kWidth, kHeight));

    Add(browser.LeftPos(kBrowserRect.left, kBrowserRect.Width()).TopPos(kBrowserRect.top, kBrowserRect.Height()));
    browser.SetHostUiFlags(kHostFlags);
    Add(startButton.LeftPos(250, 182).TopPos(480, 52));
    skin::BindSkin<kit::Button>(startButton, "start_game");

    browser.WhenDocumentCookie = [this](kit::String text) { OnRegistrationCookies(text); };
    browser.WhenDocumentUrl = [this](kit::String url) { OnDocumentUrl(url); };
    browser.WhenNavigateComplete = [this](kit::String url) { OnDocumentUrl(url); };
    browser.WhenNewWindow = [this](kit::String url, std::uint32_t flags) { OnNewWindow(url, flags); };
    startButton.WhenAction = [this] { OnStartGame(); };
}

RegistrationWnd::~RegistrationWnd() = default;

void RegistrationWnd::OpenPage(const std::string& subVersion) {
    browser.Navigate(sites.RegistrationPage() + subVersion);
}

void RegistrationWnd::OnDocumentUrl(const std::string& url) { documentUrl = url; }

void RegistrationWnd::OnRegistrationCookies(const std::string& text) {
    // Only the site's own pages may announce an account: a foreign page could otherwise plant
    // its own session cookies.
    if (!IsSiteAddress(documentUrl, {sites.siteDomain})) return;
    std::string newTicket = tavlin::GetCookieValue("t", text);
    std::string newAccount = tavlin::GetCookieValue("c_reg_acc", text);
    std::string idText = tavlin::GetCookieValue("id", text);
    std::int32_t id = 0;
    if (!idText.empty() && !ParseInt32(idText, id)) {
        LOG(LS_WARNING) << "registration cookie id is not a number";
        return;
    }
    ticket = newTicket;
    regAccount = newAccount;
    if (idText.empty()) return;
    uid = id;

    browser.LeftPos(kBrowserDoneRect.left, kBrowserDoneRect.Width())
        .TopPos(kBrowserDoneRect.top, kBrowserDoneRect.Height());
    startButton.Show();
    std::int64_t localNow = now();
    LOG(LS_INFO) << "registration successed with uid = " << uid << " at time : " << LocalTimeText(std::time_t(localNow));
    cookieText = text;
    startTick = tick();
    regTime = localNow;

    const tavlin::LoginSites& sites = login ? login->Sites() : tavlin::LoginSites();
    if (!setCookie(sites.siteRootUrl, "id", idText) || !setCookie(sites.siteRootUrl, "t", ticket) ||
        !setCookie(sites.mainRootUrl, "id", idText) || !setCookie(sites.mainRootUrl, "t", ticket))
        return;
    tavlin::Account a;
    a.name = regAccount;
    a.passwd.clear();
    a.uid = uid;
    a.autologin = false;
    a.savepasswd = false;
    a.logintime = kit::GetSysTime();
    if (login) {
        login->SetAccount(a);
        // The session is the new account's unless another account is logged in here: the
        // saved record then takes the new account's id.
        if (!login->IsLoggedIn()) {
            login->ticket = ticket;
            login->uid = uid;
            login->loginName = regAccount;
        }
    }
    if (host) host->ContinueRegisteredLogin();
    accountReady = true;
}

void RegistrationWnd::OnNewWindow(const std::string& url, std::uint32_t) {
    if (!login || uid == 0 || ticket.empty()) {
        kit::LaunchUrl(url);
        return;
    }
    int time = int(std::int64_t((tick() - startTick) / 1000) + regTime);
    kit::LaunchUrl(login->MakeTransferUrlFor(ticket, uid, time, url));
}

void RegistrationWnd::OnStartGame() {
    if (!accountReady) return;
    kit::Ctrl::Ref self(this);
    if (host && host->IsLoggedIn()) host->RelaunchRegistered(ticket, uid, regAccount);
    else if (login) login->SignalLoggedIn(true);
    if (self) WhenClose();
}

}  // namespace lobby
