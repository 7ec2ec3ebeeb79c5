#include "ctrls/browser/BrowserCtrl.h"
#include <charconv>
#include "kit/core/App.h"
#include "kit/ctrl/WindowMessages.h"
#include "kit/native/WindowMessage.h"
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
    static bool hooked = false;
    if (!hooked) {
        kit::Ctrl::InstallNativeWindowHook(&BrowserCtrl::OnNativeWindow);
        hooked = true;
    }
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

void BrowserCtrl::OnNativeWindow(kit::Ctrl& ctrl, kit::Hwnd hwnd, bool opened) {
    auto* self = dynamic_cast<BrowserCtrl*>(&ctrl);
    if (!self) return;
    if (!opened) {
        self->endpoint.reset();
        return;
    }
    self->endpoint = kit::MessageEndpoint::Open(hwnd, [self](kit::UINT m, kit::WPARAM w, kit::LPARAM l) {
        return self->WindowProc(m, w, l);
    });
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

void BrowserCtrl::StartHost() {
    kit::Hwnd own = GetHWND();
    if (!own) return;
    std::string program = HostProgram().empty() ? std::string(kit::GetExeDirFile(kHostProgram)) : HostProgram();
    std::vector<std::string> argv{program, "/" + std::string(kHwndSwitch) + "=" + std::to_string(own)};
    sys::SpawnProcess(argv);  // the host announces itself; a failed start leaves us without one
}

void BrowserCtrl::Post(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
    if (host) kit::PostMessage(host, message, wParam, lParam);
}

bool BrowserCtrl::SendCopyData(const char* text, int code, int data) {
    if (!text) return false;
    if (host) kit::SendCopyData(host, kit::WPARAM(code), std::uintptr_t(data), text, kCopyDataTimeoutMs);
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

void BrowserCtrl::OnCopyData(std::uint32_t code, const String& text, std::uintptr_t dwData) {
    switch (code) {
    case TLB_DATA_TITLE: WhenTitle(text); break;
    case TLB_DATA_NAVIGATEERROR: {
        std::string url, frame;
        int status = 0;
        if (ParseNavigateError(text, url, frame, status)) WhenNavigateError(url, frame, status);
        break;
    }
    case TLB_DATA_FAVICON: WhenFavicon(text); break;
    case TLB_DATA_DOCUMENTURL: WhenDocumentUrl(text); break;
    case TLB_DATA_NEWWINDOW: WhenNewWindow(text, std::uint32_t(dwData)); break;
    case TLB_DATA_NAVIGATECOMPLETE: WhenNavigateComplete(text); break;
    case TLB_DATA_DOCUMENTCOOKIE: WhenDocumentCookie(text); break;
    case TLB_DATA_RESPONSECOOKIES: WhenResponseCookies(text); break;
    case TLB_DATA_COOKIEREPLY: WhenCookieReply(text); break;
    case TLB_DATA_REQUESTURL: WhenRequestUrl(text); break;
    case TLB_DATA_GAMEURL: WhenGameUrl(text); break;
    case TLB_DATA_CACHECLEARED: WhenCacheCleared(text == "true"); break;
    default: break;  // 256-261 and unknown codes
    }
}

kit::LRESULT BrowserCtrl::WindowProc(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
    switch (message) {
    case WM_TLB_HOSTCREATED:
        if (!host && wParam) Handshake(kit::Hwnd(wParam));
        return 0;
    case WM_TLB_DETACH:
        if (host) {
            ForgetHost();
            PostCallback([this] { WhenHostClosed(); }, TIMEID_CLOSED);
        }
        return 0;
    case WM_TLB_COMMANDSTATE:
        WhenCommandStateChange(int(wParam), lParam != 0);
        return 0;
    case WM_TLB_FLASHSIZE:
        WhenFlashSize(int(wParam), int(lParam));
        return 0;
    case WM_TLB_NAVIGATING:
        WhenNavigating();
        return 0;
    case WM_TLB_PAGESIZE:
        WhenPageSize(int(wParam), int(lParam));
        return 0;
    case kit::WM_COPYDATA: {
        auto* cds = reinterpret_cast<const kit::COPYDATASTRUCT*>(lParam);
        if (!cds || !cds->lpData || cds->cbData == 0) return 0;
        OnCopyData(std::uint32_t(wParam), String(std::string(static_cast<const char*>(cds->lpData), cds->cbData)),
                   cds->dwData);
        return 0;
    }
    case kit::WM_MOVE:
    case kit::WM_PAINT:
        SendPosition();
        return 0;
    default:
        return DHCtrl::WindowProc(message, wParam, lParam);
    }
}

void BrowserCtrl::State(int reason) {
    DHCtrl::State(reason);
    if (reason == OPEN) {
        StartHost();
    } else if (reason == CLOSE) {
        if (host) {
            Post(WM_TLB_DETACH);
            ForgetHost();
        }
    } else {
        SendPosition();
    }
}

void BrowserCtrl::CloseHWND() {
    if (host) {
        Post(WM_TLB_DETACH);
        ForgetHost();
    }
    DHCtrl::CloseHWND();
}

}  // namespace ctrls
