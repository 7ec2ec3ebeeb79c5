#include "ctrls/browser/BrowserCtrl.h"
#include <charconv>
#include "kit/core/App.h"
#include "kit/native/WindowMessage.h"
#include "sys/process/ProcessGroups.h"
#include "sys/process/Spawn.h"
#include "sys/xwin/HiddenWindow.h"
#include "tlbrowser/protocol/TlbProtocol.h"

namespace ctrls {

using namespace tlb;

namespace {
constexpr int kHostCheckMs = 1000;
enum { TIMEID_HOSTCHECK = 1, TIMEID_PENDING, TIMEID_CLOSED };

std::string& HostProgram() {
    static std::string path;
    return path;
}
}  // namespace

void BrowserCtrl::SetHostProgram(const std::string& path) { HostProgram() = path; }

bool ParseNavigateError(const std::string& text, std::string& url, std::string& frame, int& status) {
    size_t f = text.find("framename=");
    if (f == std::string::npos) return false;
    size_t s = text.find("statuscode=", f + 10);
    if (s == std::string::npos) return false;
    url = f >= 4 ? text.substr(4, f - 4) : std::string();
    frame = text.substr(f + 10, s - (f + 10));
    const char* begin = text.data() + s + 11;
    const char* end = text.data() + text.size();
    status = 0;
    if (begin < end && *begin == '+') ++begin;
    if (std::from_chars(begin, end, status).ec != std::errc()) status = 0;
    return true;
}

BrowserCtrl::BrowserCtrl() {
    ReceiveMessages(kLink, LOBBY);
    SetHWNDBackground(background);
    WhenCommandStateChange = [this](int kind, bool enabled) { OnCommandStateChange(kind, enabled); };
    ArmHostCheck();
}

BrowserCtrl::~BrowserCtrl() {
    KillTimeCallback(TIMEID_HOSTCHECK);
    KillTimeCallback(TIMEID_PENDING);
    KillTimeCallback(TIMEID_CLOSED);
    CloseHWND();
}

void BrowserCtrl::ArmHostCheck() {
    SetTimeCallback(-kHostCheckMs, [this] { CheckHost(); }, TIMEID_HOSTCHECK);
}

bool BrowserCtrl::CheckHost() {
    if (host && !sys::WindowExists(host)) {
        host = 0;
        KillTimeCallback(TIMEID_HOSTCHECK);
        PostCallback([this] { WhenHostClosed(); }, TIMEID_CLOSED);
    }
    return host != 0;
}

void BrowserCtrl::ForgetHost() {
    host = 0;
    positionSent = false;
}

bool BrowserCtrl::StartHost() {
    kit::Hwnd own = GetHWND();
    if (!own) return false;
    std::string program = HostProgram().empty() ? std::string(kit::GetExeDirFile(kHostProgram)) : HostProgram();
    std::vector<std::string> argv{program, "/" + std::string(kHwndSwitch) + "=" + std::to_string(own)};
    pid_t pid = 0;
    // The host announces itself; a failed start leaves us without one. It leads its own
    // process group (with its web processes), which ends with this process at the latest.
    if (!sys::SpawnProcess(argv, {}, &pid)) return false;
    sys::KeepProcessGroup(pid);
    return true;
}

void BrowserCtrl::Post(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
    if (host) kit::PostMessage(host, message, wParam, lParam);
}

bool BrowserCtrl::SendCopyData(const char* text, int code, int data) {
    if (!text) return false;
    if (host) kit::SendCopyData(host, kit::WPARAM(code), std::uintptr_t(data), text, kCopyDataTimeoutMs);
    return true;
}

bool BrowserCtrl::SendCookies(const std::string& text) {
    // Sent whole: a record may carry its address after a NUL.
    if (host) kit::SendCopyData(host, kit::WPARAM(TLB_DATA_COOKIES), 0, text, kCopyDataTimeoutMs);
    return true;
}

bool BrowserCtrl::SendUrl(const String& url) {
    SendCopyData(url.c_str(), TLB_DATA_NAVIGATE, 0);
    return true;
}

void BrowserCtrl::Navigate(const String& url) {
    if (host) SendUrl(url);
    else pendingUrl = url;
}

void BrowserCtrl::GoBack() { Post(WM_TLB_GOBACK); }
void BrowserCtrl::GoForward() { Post(WM_TLB_GOFORWARD); }
void BrowserCtrl::Reload() { Post(WM_TLB_REFRESH); }
void BrowserCtrl::Stop() { Post(WM_TLB_STOP); }
void BrowserCtrl::QueryFlashSize() { Post(WM_TLB_QUERYFLASHSIZE); }
void BrowserCtrl::QueryPageSize() { Post(WM_TLB_QUERYPAGESIZE); }
void BrowserCtrl::QueryCookie() { Post(WM_TLB_QUERYCOOKIE); }
void BrowserCtrl::QueryGameUrl() { Post(WM_TLB_QUERYGAMEURL); }
void BrowserCtrl::ClearCache() { Post(WM_TLB_CLEARCACHE); }

BrowserCtrl& BrowserCtrl::SetBackground(kit::Color c) {
    background = c;
    SetHWNDBackground(c);
    return *this;
}

void BrowserCtrl::SetTopMost(bool topMost, bool notTopMost) {
    SetZOrder(topMost ? ZOrder::Top : notTopMost ? ZOrder::NotTop : ZOrder::Bottom);
}

void BrowserCtrl::SetSoundOn(bool on) {
    soundOn = on;
    Post(WM_TLB_SETSOUND, on ? 1 : 0);
}

void BrowserCtrl::SetUserAgent(const std::string& agent) {
    userAgent = agent;
    if (CheckHost()) SendCopyData(userAgent.c_str(), TLB_DATA_USERAGENT, 0);
}

void BrowserCtrl::Handshake(kit::Hwnd hostWindow) {
    host = hostWindow;
    positionSent = false;
    if (!ExistsTimeCallback(TIMEID_HOSTCHECK)) ArmHostCheck();  // a new host is watched again
    SendPosition();
    SendCopyData(cookies.c_str(), TLB_DATA_COOKIES, 0);
    WhenHostStarting();
    if (!userAgent.empty()) SendCopyData(userAgent.c_str(), TLB_DATA_USERAGENT, 0);
    Post(WM_TLB_SETMODE, kit::WPARAM(mode));
    Post(WM_TLB_SETHOSTFLAGS, kit::WPARAM(hostUiFlags));
    Post(WM_TLB_SETSCROLLFLAGS, kit::WPARAM(scrollFlags));
    if (watchFullScreen) Post(WM_TLB_WATCHFULLSCREEN);
    PostCallback([this] {
        SendCopyData(pendingUrl.c_str(), TLB_DATA_NAVIGATE, 0);
        SetSoundOn(soundOn);
    }, TIMEID_PENDING);
}

void BrowserCtrl::SendPosition() {
    if (!CheckHost()) return;
    kit::Rect r = GetScreenView();
    if (!IsVisible()) r = kit::Rect(r.left, r.top, r.left, r.top);
    if (positionSent && r == lastPosition) return;
    lastPosition = r;
    positionSent = true;
    Post(WM_TLB_RESIZE, PackPair(r.left, r.top), kit::LPARAM(PackPair(r.right, r.bottom)));
}

void BrowserCtrl::OnCommandStateChange(int kind, bool enabled) {
    if (kind == CSC_NAVIGATEBACK) {
        canGoBack = enabled;
        WhenCanGoBack(enabled);
    } else if (kind == CSC_NAVIGATEFORWARD) {
        canGoForward = enabled;
        WhenCanGoForward(enabled);
    }
}

struct BrowserCtrl::PostedHandler {
    kit::UINT message;
    void (*run)(BrowserCtrl& c, kit::WPARAM wParam, kit::LPARAM lParam);
};

struct BrowserCtrl::TextHandler {
    std::uint32_t code;
    void (*run)(BrowserCtrl& c, const String& text, std::uintptr_t dwData);
};

const BrowserCtrl::PostedHandler* BrowserCtrl::FindPosted(kit::UINT message) {
    static constexpr PostedHandler kHandlers[] = {
        {WM_TLB_HOSTCREATED, [](BrowserCtrl& c, kit::WPARAM w, kit::LPARAM) { c.OnHostCreated(kit::Hwnd(w)); }},
        {WM_TLB_DETACH, [](BrowserCtrl& c, kit::WPARAM, kit::LPARAM) { c.OnHostDetached(); }},
        {WM_TLB_COMMANDSTATE, [](BrowserCtrl& c, kit::WPARAM w, kit::LPARAM l) { c.WhenCommandStateChange(int(w), l != 0); }},
        {WM_TLB_FLASHSIZE, [](BrowserCtrl& c, kit::WPARAM w, kit::LPARAM l) { c.WhenFlashSize(int(w), int(l)); }},
        {WM_TLB_NAVIGATING, [](BrowserCtrl& c, kit::WPARAM, kit::LPARAM) { c.WhenNavigating(); }},
        {WM_TLB_PAGESIZE, [](BrowserCtrl& c, kit::WPARAM w, kit::LPARAM l) { c.WhenPageSize(int(w), int(l)); }},
    };
    for (const PostedHandler& h : kHandlers)
        if (h.message == message) return &h;
    return nullptr;
}

const BrowserCtrl::TextHandler* BrowserCtrl::FindText(std::uint32_t code) {
    static constexpr TextHandler kHandlers[] = {
        {TLB_DATA_TITLE, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenTitle(t); }},
        {TLB_DATA_NAVIGATEERROR, [](BrowserCtrl& c, const String& t, std::uintptr_t) {
             std::string url, frame;
             int status = 0;
             if (ParseNavigateError(t, url, frame, status)) c.WhenNavigateError(url, frame, status);
         }},
        {TLB_DATA_FAVICON, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenFavicon(t); }},
        {TLB_DATA_DOCUMENTURL, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenDocumentUrl(t); }},
        {TLB_DATA_NEWWINDOW, [](BrowserCtrl& c, const String& t, std::uintptr_t d) { c.WhenNewWindow(t, std::uint32_t(d)); }},
        {TLB_DATA_NAVIGATECOMPLETE, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenNavigateComplete(t); }},
        {TLB_DATA_DOCUMENTCOOKIE, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenDocumentCookie(t); }},
        {TLB_DATA_RESPONSECOOKIES, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenResponseCookies(t); }},
        {TLB_DATA_COOKIEREPLY, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenCookieReply(t); }},
        {TLB_DATA_REQUESTURL, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenRequestUrl(t); }},
        {TLB_DATA_GAMEURL, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenGameUrl(t); }},
        {TLB_DATA_CACHECLEARED, [](BrowserCtrl& c, const String& t, std::uintptr_t) { c.WhenCacheCleared(t == "true"); }},
    };
    for (const TextHandler& h : kHandlers)
        if (h.code == code) return &h;
    return nullptr;
}

bool BrowserCtrl::Handles(kit::UINT message) { return FindPosted(message) != nullptr; }
bool BrowserCtrl::HandlesCopyData(std::uint32_t code) { return FindText(code) != nullptr; }

void BrowserCtrl::OnHostCreated(kit::Hwnd hostWindow) {
    if (!host && hostWindow) Handshake(hostWindow);
}

void BrowserCtrl::OnHostDetached() {
    if (!host) return;
    ForgetHost();
    PostCallback([this] { WhenHostClosed(); }, TIMEID_CLOSED);
}

// Texts without data are ignored; so are codes 256 to 261 and every other code not handled.
void BrowserCtrl::OnCopyData(kit::WPARAM code, kit::LPARAM lParam) {
    auto* cds = reinterpret_cast<const kit::COPYDATASTRUCT*>(lParam);
    if (!cds || !cds->lpData || cds->cbData == 0 || code > 0xFFFFFFFFu) return;
    if (const TextHandler* h = FindText(std::uint32_t(code)))
        h->run(*this, String(std::string(static_cast<const char*>(cds->lpData), cds->cbData)), cds->dwData);
}

kit::LRESULT BrowserCtrl::WindowProc(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
    if (message == kit::WM_COPYDATA) {
        OnCopyData(wParam, lParam);
        return 0;
    }
    if (const PostedHandler* h = FindPosted(message)) {
        h->run(*this, wParam, lParam);
        return 0;
    }
    if (message == kit::WM_MOVE || message == kit::WM_PAINT) {
        SendPosition();
        return 0;
    }
    return DHCtrl::WindowProc(message, wParam, lParam);
}

void BrowserCtrl::State(int reason) {
    if (reason == CLOSE) {
        // The window goes with the control's: a host that has not announced itself yet finds
        // no window and ends, and the next open starts a new host in a new window.
        CloseHWND();
        return;
    }
    DHCtrl::State(reason);
    if (reason == OPEN) StartHost();
    else SendPosition();
}

void BrowserCtrl::CloseHWND() {
    if (host) {
        Post(WM_TLB_DETACH);
        ForgetHost();
    }
    DHCtrl::CloseHWND();
}

}  // namespace ctrls
