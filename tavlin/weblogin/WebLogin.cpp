#include "tavlin/weblogin/WebLogin.h"

#include <charconv>
#include <limits>

#include "base/threading/AsyncHttp.h"
#include "base/util/Digest.h"

namespace tavlin {
namespace {

constexpr char kErrCode[] = "errCode=";

// The longest digit run right after "errCode="; 0 when empty or beyond int32.
int ErrorCodeIn(const std::string& location, size_t at) {
    size_t start = at + sizeof kErrCode - 1, end = start;
    while (end < location.size() && location[end] >= '0' && location[end] <= '9') ++end;
    int32_t code = 0;
    auto [ptr, ec] = std::from_chars(location.data() + start, location.data() + end, code);
    return end > start && ec == std::errc() && ptr == location.data() + end ? code : 0;
}

// A whole decimal int32, or false.
bool ParseUid(const std::string& text, int32_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// A ticket goes into Cookie headers: no blanks, separators or control bytes.
bool IsCleanToken(const std::string& text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f || c == ';' || c == ',') return false;
    return true;
}

}  // namespace

WebLogin::WebLogin() : WebLogin(LoginSites()) {}

WebLogin::WebLogin(LoginSites s)
    : sites(std::move(s)),
      formHttp(std::make_unique<qvbase::AsyncHttp>()),
      redirectHttp(std::make_unique<qvbase::AsyncHttp>()),
      verifyHttp(std::make_unique<qvbase::AsyncHttp>()) {}

WebLogin::~WebLogin() = default;

void WebLogin::Login(const Account& a) {
    startTick = kit::GetTickCount();
    loginState = kLoggingIn;
    maxRetries = 0;
    retryCount = 0;
    PostLogin(a);
}

void WebLogin::PostLogin(const Account& a) { PostLoginForm({}, {}, a, {}); }

void WebLogin::AbandonLogin() {
    ++loginAttempt;
    loginTimer.Kill();
    formHttp->Cancel();
    redirectHttp->Cancel();
}

void WebLogin::PostLoginForm(const std::string& captchaType, const std::string& captchaCookie, const Account& a,
                             const std::string& captchaCode) {
    Account copy = a;  // a may be our own `account`
    AbandonLogin();
    account = copy;
    loginName = copy.name;
    loginState = kLoggingIn;

    std::string body = "email=" + FormEncode(copy.name) + "&password=" + FormEncode(copy.passwd) +
                       "&domain=" + sites.siteDomain;
    if (!captchaCode.empty()) {
        body += "&icode=" + FormEncode(captchaCode) + "&key_id=" + FormEncode(captchaType) +
                "&captcha_type=" + FormEncode(captchaType);
        qvbase::SetCookie(sites.siteRootUrl, "ick", GetCookieValue("ick", "ick=" + captchaCookie));
    }
    qvbase::HttpReqEx* req = formHttp->Request();
    req->SetVerb("POST");
    req->SetUrl(sites.loginUrl.c_str());
    req->SetHeader("Keep-Alive", "300");
    req->SetHeader("Connection", "keep-alive");
    req->SetHeader("Content-Type", "application/x-www-form-urlencoded");
    req->SetPostData(body);
    unsigned attempt = loginAttempt;
    formHttp->WhenDone = [this, attempt] {
        if (attempt == loginAttempt) OnLoginReply();
    };
    loginTimer.Set(requestTimeoutMs, [this] { OnLoginTimeout(); });
    SignalLoginStarted();
    formHttp->Start(true);
}

void WebLogin::OnLoginReply() {
    qvbase::HttpReqEx* req = formHttp->Request();
    if (req->GetStatusCode() != 302) return Fail(0);
    std::string location = req->QueryHeader(qvbase::HTTP_QUERY_LOCATION);
    if (size_t at = location.find(kErrCode); at != std::string::npos) return Fail(ErrorCodeIn(location, at));
    std::string cookies = req->QueryHeader(qvbase::HTTP_QUERY_SET_COOKIE);
    if (location.empty()) return Fail(kNoLocation);
    if (!qvbase::SetCookie(location, "", cookies)) return Fail(kCookieRefused);

    qvbase::HttpReqEx* next = redirectHttp->Request();
    next->SetVerb("GET");
    next->SetUrl(location.c_str());
    unsigned attempt = loginAttempt;
    redirectHttp->WhenDone = [this, attempt] {
        if (attempt == loginAttempt) OnRedirectReply();
    };
    loginTimer.Set(requestTimeoutMs, [this] { OnLoginTimeout(); });
    redirectHttp->Start(true);
}

void WebLogin::OnRedirectReply() {
    qvbase::HttpReqEx* req = redirectHttp->Request();
    if (req->GetStatusCode() != 302) return Fail(0);
    std::string cookies = req->QueryHeader(qvbase::HTTP_QUERY_SET_COOKIE);
    std::string t = GetCookieValue("t", cookies);
    if (!IsCleanToken(t)) return Fail(0);
    ticket = t;
    std::string id = GetCookieValue("id", cookies);
    if (ticket.empty() || id.empty()) return Fail(0);
    int32_t value = 0;
    if (!ParseUid(id, value)) return Fail(0);
    uid = value;
    if (uid == 0 || ticket.empty()) return Fail(0);
    loginTimer.Kill();
    loginState = kLoggedIn;
    SignalLoggedIn(true);
}

void WebLogin::OnLoginTimeout() {
    AbandonLogin();
    Fail(0);
}

void WebLogin::Fail(int code) {
    loginTimer.Kill();
    loginState = kIdle;
    SignalLoginError(code);
}

void WebLogin::Logout() {
    // The lobby keeps no HTTP cache of the two home pages; the hosted browser's cache is
    // cleared through tlbrowser. A login or check still running would speak for a session that
    // is over: both are abandoned.
    AbandonLogin();
    ++verifyAttempt;
    verifyTimer.Kill();
    verifyHttp->Cancel();
    uid = 0;
    loginState = kIdle;
    SignalLoggedIn(false);
}

void WebLogin::VerifyPassport() {
    ++verifyAttempt;
    verifyTimer.Kill();
    verifyHttp->Cancel();
    qvbase::HttpReqEx* req = verifyHttp->Request();
    req->SetVerb("GET");
    req->SetUrl(sites.passportCheckUrl.c_str());
    req->SetHeader("Cookie", "t=" + ticket + "; id=" + std::to_string(uid));
    unsigned attempt = verifyAttempt;
    verifyHttp->WhenDone = [this, attempt] {
        if (attempt == verifyAttempt) OnVerifyReply();
    };
    verifyTimer.Set(requestTimeoutMs, [this] { OnVerifyTimeout(); });
    verifyHttp->Start(true);
}

void WebLogin::OnVerifyReply() {
    verifyTimer.Kill();
    qvbase::HttpReqEx* req = verifyHttp->Request();
    if (req->GetStatusCode() != 200) return SignalVerifyResult(3);
    SignalVerifyResult(req->GetResponseBody() == "1" ? 0 : 2);
}

void WebLogin::OnVerifyTimeout() {
    ++verifyAttempt;
    verifyHttp->Cancel();
    SignalVerifyResult(3);
}

std::string WebLogin::MakeTransferUrl(int time, const std::string& url) const {
    return MakeTransferUrlFor(ticket, uid, time, url);
}

std::string WebLogin::MakeTransferUrlFor(const std::string& forTicket, int forUid, int time,
                                         const std::string& url) const {
    std::string seconds = std::to_string(time);
    std::string link = sites.transferUrl + "?id=" + std::to_string(forUid) + "&time=" + seconds +
                       "&m=" + qvbase::Md5Hex(forTicket + seconds).substr(0, 16) + "&origURL=";
    size_t hash = url.rfind('#');
    if (hash == std::string::npos) return link + UrlEncode(url);
    return link + UrlEncode(url.substr(0, hash)) + url.substr(hash);
}

}  // namespace tavlin
