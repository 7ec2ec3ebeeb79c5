// The site's login services: the login form and its callback, the passport check, the captcha
// picture, single-sign-on transfer links, quick registration and the help pages; plus the test
// controls under /__login/.
#include <charconv>
#include <memory>

#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/endpoints/LoginState.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

constexpr char kMainRoot[] = "http://www.site.test/";
// Appended to a cookie's value, as in "t=TICKET; Domain=.site.test; Path=/". The shared domain is
// what lets a cookie set on the captcha, passport or reg host come back on the www and gadget
// hosts.
constexpr char kCookieScope[] = "; Domain=.site.test; Path=/";
// Transfer links are accepted this far from the site's clock.
constexpr int64_t kTransferSkewSeconds = 600;

using State = std::shared_ptr<LoginState>;

// Accepts only text that is a decimal number from end to end: "600" passes, while "", " 600",
// "+600" and "600s" fail. Callers preset out to 0, which stays in place when no digits can be
// read.
bool ToInt(const std::string& text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

void Html(Reply& reply, const std::string& title, const std::string& body) {
    reply.Text(200, "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                        "</title></head><body>" + body + "</body></html>\n");
    reply.content_type = "text/html; charset=utf-8";
    reply.Header("Cache-Control", "no-cache");
}

// Both cookies are needed together: Verify looks for a ticket and a user id that belong to each
// other, so neither one alone counts as a session.
void SetSession(Reply& reply, const std::string& ticket, int32_t uid) {
    reply.Header("Set-Cookie", "t=" + ticket + kCookieScope);
    reply.Header("Set-Cookie", "id=" + std::to_string(uid) + kCookieScope);
}

// POST www.site.test/RL.do: always a 302, to the callback or to the failure page.
void LoginForm(const State& state, const Request& request, Reply& reply, Site& site) {
    state->EnsureLoaded(site);
    // Returns the first field of that name, or an empty string when the form lacks it, so a
    // missing field reaches Login as an empty value and is judged by the checks there.
    auto field = [&](const char* name) {
        for (const auto& [n, v] : request.FormFields())
            if (n == name) return v;
        return std::string();
    };
    LoginOutcome outcome =
        state->Login(field("email"), field("password"), field("domain"), field("icode"), request.Cookie("ick"));
    // The error code travels in the address. A wrong password on an account with default settings,
    // for example, leads to login_fail.do?errCode=4&r=1.
    if (outcome.code != 0) {
        reply.Redirect(std::string(kMainRoot) + "login_fail.do?errCode=" + std::to_string(outcome.code) + "&r=1");
        return;
    }
    // No session exists yet at this point. The grant goes to the callback in the address, and
    // LoginCallback exchanges it there for the ticket; the "p" cookie carries the same value.
    reply.Redirect("http://passport.site.test/RL_back.do?g=" + outcome.grant);
    reply.Header("Set-Cookie", "p=" + outcome.grant + kCookieScope);
}

void LoginFailPage(const Request& request, Reply& reply, Site&) {
    Html(reply, "登录失败", "<p>登录失败 (" + request.Param("errCode") + ")</p>");
}

// GET passport.site.test/RL_back.do?g=GRANT: the session cookies for a valid grant.
void LoginCallback(const State& state, const Request& request, Reply& reply, Site& site) {
    state->EnsureLoaded(site);
    // The redirect is set before the grant is checked, so an unknown, used or expired grant also
    // ends on the main page, just without session cookies.
    reply.Redirect(kMainRoot);
    std::string ticket;
    int32_t uid = 0;
    if (state->Redeem(request.Param("g"), ticket, uid)) SetSession(reply, ticket, uid);
}

// GET gadget.site.test/passport/verify: "1" when any (t, id) pair of the cookies is a session.
void Verify(const State& state, const Request& request, Reply& reply, Site& site) {
    state->EnsureLoaded(site);
    // SessionOf gets the whole cookie list rather than one "t" and one "id", because a client may
    // send several cookies of the same name.
    reply.Text(200, state->SessionOf(request.Cookies()) != 0 ? "1" : "0");
    reply.content_type = "text/plain";
    reply.Header("Cache-Control", "no-cache");
}

// GET captcha.site.test/getcode.do?t=TYPE&rnd=N: a picture whose code belongs to the "ick" cookie.
void Captcha(const State& state, const Request& request, Reply& reply, Site& site) {
    state->EnsureLoaded(site);
    std::string code, image, png;
    std::string token = state->NewCaptcha(code, image);
    // NewCaptcha returns an empty token when there are no pictures. If only the picture file can't
    // be read, the token already exists in the state, but the client is never told of it.
    if (token.empty() || !site.ReadData(image, png)) {
        reply.Text(500, "sitesim: no captcha pictures\n");
        return;
    }
    // Only the token goes to the client, not the code. LoginForm reads the cookie back and Login
    // uses it to find the expected code.
    reply.Header("Set-Cookie", "ick=" + token + kCookieScope);
    reply.Header("Cache-Control", "no-store");
    reply.status = 200;
    reply.content_type = "image/png";
    reply.body = std::move(png);
}

// True for http(s) addresses on a site host: the only places a transfer may lead to.
bool IsSiteUrl(const std::string& url) {
    size_t sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = Lower(url.substr(0, sep));
    if (scheme != "http" && scheme != "https") return false;
    size_t start = sep + 3;
    // The authority ends at the first slash, question mark or hash, so a site name that appears
    // only in the path or query doesn't count.
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos || authority.find('\\') != std::string::npos) return false;
    std::string host = Lower(authority.substr(0, authority.find(':')));
    const std::string domain = kSiteDomain;
    // Either the domain itself or a name ending in a dot plus the domain. The dot keeps out a
    // longer name that merely ends in the same letters, and the size test keeps the compare offset
    // from wrapping around for short hosts.
    return host == domain ||
           (host.size() > domain.size() && host.compare(host.size() - domain.size() - 1, std::string::npos,
                                                        "." + domain) == 0);
}

// GET passport.site.test/transfer.do?id=UID&time=S&m=DIGEST&origURL=URL
void Transfer(const State& state, const Request& request, Reply& reply, Site& site) {
    state->EnsureLoaded(site);
    std::string target = request.Param("origURL");
    // A foreign or malformed target is replaced by the main page rather than refused, so the
    // client always gets a redirect.
    if (!IsSiteUrl(target)) target = kMainRoot;
    // Set before the link is checked: each early return below still sends the client on to the
    // target, only without session cookies.
    reply.Redirect(target);
    int64_t uid = 0, time = 0;
    if (!ToInt(request.Param("id"), uid) || !ToInt(request.Param("time"), time)) return;
    // The time in a link is seconds since the epoch, so it is compared with the system clock; the
    // steady clock that LoginState uses for lifetimes has no relation to calendar time.
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
    // Both ends are inclusive: with the clock at 10000, times from 9400 to 10600 pass. The skew is
    // applied to now and not to the request's number, so an extreme value can't overflow the
    // arithmetic.
    if (time < now - kTransferSkewSeconds || time > now + kTransferSkewSeconds) return;
    std::string m = request.Param("m");
    // The link names the user but not the ticket, so each live ticket of that user is tried. The
    // digest covers the ticket followed directly by the time in decimal, and only its first 16 hex
    // digits are compared. The time is printed again from the parsed number, so a link written
    // with "0123" must have been signed over "123".
    for (const std::string& ticket : state->TicketsOf(static_cast<int32_t>(uid)))
        if (Md5Hex(ticket + std::to_string(time)).substr(0, 16) == m) {
            // The client joins the existing session instead of getting a new one, so invalidating
            // that ticket ends it in both places.
            SetSession(reply, ticket, static_cast<int32_t>(uid));
            return;
        }
}

// The form in a box: the account name and password fields, each with its label, then the button.
std::string RegistrationForm(const std::string& message) {
    // The field names must stay "name" and "password", which Registration looks for in the posted
    // form. An empty message leaves out the error paragraph, as on the first visit.
    return "<style>"
           "body{margin:0;background:#eef3f8;font:13px sans-serif;color:#333}"
           ".box{width:280px;margin:24px auto;padding:16px 24px 20px;background:#fff;"
           "border:1px solid #c5d3e0;border-radius:6px}"
           "h1{margin:0 0 12px;font-size:18px;color:#1d5a91}"
           "label{display:block;margin:10px 0 4px}"
           "input.field{width:100%;box-sizing:border-box;padding:5px;border:1px solid #9fb4c8;border-radius:3px}"
           "input[type=submit]{margin-top:16px;padding:6px 24px;border:0;border-radius:3px;"
           "background:#2d7bc4;color:#fff;font-size:13px}"
           ".error{color:#c0392b}"
           "</style><div class=\"box\"><h1>快速注册</h1>" +
           (message.empty() ? std::string() : "<p class=\"error\">" + message + "</p>") +
           "<form method=\"post\" action=\"http://reg.site.test/qv6242.do\">"
           "<label for=\"name\">帐号</label><input class=\"field\" id=\"name\" name=\"name\">"
           "<label for=\"password\">密码</label>"
           "<input class=\"field\" id=\"password\" name=\"password\" type=\"password\">"
           "<input type=\"submit\" value=\"注册\"></form></div>";
}

// GET reg.site.test/qv6242.do: the form; POST: registers and hands the session to the page.
void Registration(const State& state, const Request& request, Reply& reply, Site& site) {
    state->EnsureLoaded(site);
    if (request.method != "POST") {
        Html(reply, "快速注册", RegistrationForm({}));
        return;
    }
    std::string name, password;
    // When a field is repeated the last one wins, unlike in LoginForm, where the first does. A
    // missing field stays empty and is turned down by Register.
    for (const auto& [n, v] : request.FormFields()) {
        if (n == "name") name = v;
        if (n == "password") password = v;
    }
    std::string ticket;
    int32_t uid = 0;
    std::string error = state->Register(name, password, ticket, uid);
    // A refused registration shows the form again with the reason, as a normal 200 page and
    // without any cookies; the entered name is not filled in again.
    if (!error.empty()) {
        Html(reply, "快速注册", RegistrationForm(error));
        return;
    }
    Html(reply, "注册成功",
         "<h1>注册成功</h1><p>" + name + "</p><a href=\"http://www.site.test/welcome\" target=\"_blank\">进入网站</a>");
    // Registration logs the user in at once: Register has already opened the session, so no grant
    // or callback is involved.
    SetSession(reply, ticket, uid);
    // The name can stand in a cookie as it is because Register accepts only letters, digits and _
    // . @ -, which excludes the semicolon that would end the value.
    reply.Header("Set-Cookie", "c_reg_acc=" + name + kCookieScope);
}

void PasswordHelp(const Request&, Reply& reply, Site&) {
    Html(reply, "找回密码", "<h1>找回密码</h1><p>请输入您的帐号。</p>");
}

void SafetyHelp(const Request&, Reply& reply, Site&) {
    Html(reply, "安全中心", "<h1>安全中心</h1><p>您的帐号存在安全问题。</p>");
}

// /__login/<command>: test controls.
//   captcha?token=T     the code of a captcha token (404 when unknown or used)
//   captcha/last        the code of the latest captcha token
//   account?name=N&password=P&uid=U[&state=S&captcha_always=1&wrong_password_code=C]  adds or replaces
//   invalidate?ticket=T | ?uid=U   ends sessions; answers how many
//   sessions?uid=U      live sessions of a user
//   reset               reloads the accounts and forgets every token, grant and session
void Control(const State& state, const Request& request, Reply& reply, Site& site) {
    state->EnsureLoaded(site);
    reply.Header("Cache-Control", "no-store");
    // sizeof counts the terminating zero, so the prefix length is 10 - 1 = 9, and
    // "/__login/captcha/last" gives "captcha/last".
    std::string command = request.path.substr(sizeof "/__login/" - 1);
    int64_t number = 0;
    if (command == "captcha" || command == "captcha/last") {
        // Looking up a code doesn't use up the token, so a test can read it here and then log in
        // with it.
        std::string code = command == "captcha" ? state->CaptchaCode(request.Param("token")) : state->LastCaptchaCode();
        reply.Text(code.empty() ? 404 : 200, code);
    } else if (command == "account") {
        SiteAccount a;
        a.name = request.Param("name");
        a.password = request.Param("password");
        // A missing or unreadable uid becomes 0, which SessionOf never accepts as a user. The
        // optional settings below keep the SiteAccount defaults when their parameters are absent
        // or unreadable.
        a.uid = ToInt(request.Param("uid"), number) ? static_cast<int32_t>(number) : 0;
        if (std::string s = request.Param("state"); !s.empty()) a.state = s;
        a.captcha_always = request.Param("captcha_always") == "1";
        if (ToInt(request.Param("wrong_password_code"), number)) a.wrong_password_code = static_cast<int>(number);
        if (a.name.empty()) {
            reply.Text(400, "name missing\n");
            return;
        }
        // An existing account is overwritten as a whole, which also sets its count of wrong
        // passwords back to 0. Its open sessions stay.
        state->PutAccount(a);
        reply.Text(200, "ok");
    } else if (command == "invalidate") {
        int64_t uid = 0;
        ToInt(request.Param("uid"), uid);
        // A ticket takes precedence; the uid counts only when the ticket is empty.
        reply.Text(200, std::to_string(state->Invalidate(request.Param("ticket"), static_cast<int32_t>(uid))));
    } else if (command == "sessions") {
        ToInt(request.Param("uid"), number);
        reply.Text(200, std::to_string(state->TicketsOf(static_cast<int32_t>(number)).size()));
    } else if (command == "reset") {
        state->Reload(site);
        reply.Text(200, "ok");
    } else {
        reply.Text(404, "unknown login control: " + command + "\n");
    }
}

// Adapts a handler that needs the login state to the router's three-argument form. The lambda
// holds its own copy of the shared pointer, so the state lives at least as long as the route.
Handler With(const State& state, void (*handler)(const State&, const Request&, Reply&, Site&)) {
    return [state, handler](const Request& request, Reply& reply, Site& site) { handler(state, request, reply, site); };
}

}  // namespace

// All stateful routes share one LoginState; that is how a grant issued on www can be redeemed on
// passport and the resulting session checked on gadget. Handlers that need no state are added
// without With.
void RegisterLogin(Router& router, const std::shared_ptr<LoginState>& state) {
    router.Add("POST", "www.site.test", "/RL.do", With(state, LoginForm));
    router.Add("GET", "www.site.test", "/login_fail.do", LoginFailPage);
    router.Add("GET", "passport.site.test", "/RL_back.do", With(state, LoginCallback));
    router.Add("GET", "gadget.site.test", "/passport/verify", With(state, Verify));
    router.Add("GET", "captcha.site.test", "/getcode.do", With(state, Captcha));
    router.Add("GET", "passport.site.test", "/transfer.do", With(state, Transfer));
    // The method is left empty because Registration serves both the form and its submission and
    // tells them apart itself.
    router.Add("", "reg.site.test", "/qv6242.do", With(state, Registration));
    router.Add("GET", "site.test", "/GetPasswd.do", PasswordHelp);
    router.Add("GET", "www.site.test", "/GetPasswd.do", PasswordHelp);
    router.Add("GET", "safe.site.test", "/help_jsp/safety_help.jsp", SafetyHelp);
    router.Add("GET", "", "/__login/*", With(state, Control));
}

}  // namespace sitesim
