#pragma once
// The link between the lobby's browser control and the tlbrowser host: the start switch and
// the one table of the window messages and copy-data codes that cross it, each with its
// name, the side that handles it and its payload. Both programs include this header; it
// includes nothing of either.
#include <cstdint>
#include "kit/native/LinkTable.h"
#include "kit/native/WindowTypes.h"

namespace tlb {

inline constexpr const char* kHostProgram = "tlbrowser";
inline constexpr const char* kHwndSwitch = "hwnd";  // "/hwnd=<decimal handle>"

// The address under which hosts store the cookie texts of TLB_DATA_COOKIES: the environment
// variable that sets it for both programs, and its default.
inline constexpr const char* kCookieUrlVariable = "TLBROWSER_COOKIE_URL";
inline constexpr const char* kDefaultCookieUrl = "http://www.site.test/";

// The sides of the link: the lobby's browser-control window and the host's window.
enum Side : unsigned { LOBBY = 1, HOST = 2 };

// Window messages (posted).
enum : std::uint32_t {
    WM_TLB_HOSTCREATED = 0x500,
    WM_TLB_RESIZE = 0x501,
    WM_TLB_DETACH = 0x502,
    WM_TLB_GOBACK = 0x503,
    WM_TLB_GOFORWARD = 0x504,
    WM_TLB_STOP = 0x505,
    WM_TLB_REFRESH = 0x506,
    WM_TLB_COMMANDSTATE = 0x507,
    WM_TLB_QUERYFLASHSIZE = 0x508,
    WM_TLB_FLASHSIZE = 0x509,
    WM_TLB_NAVIGATING = 0x50A,
    WM_TLB_SETMODE = 0x50B,
    WM_TLB_SETHOSTFLAGS = 0x50C,
    WM_TLB_QUERYPAGESIZE = 0x50D,
    WM_TLB_PAGESIZE = 0x50E,
    WM_TLB_SETSCROLLFLAGS = 0x50F,
    WM_TLB_QUERYCOOKIE = 0x510,
    WM_TLB_QUERYGAMEURL = 0x511,
    WM_TLB_SETSOUND = 0x512,
    WM_TLB_CLEARCACHE = 0x513,
    WM_TLB_WATCHFULLSCREEN = 0x600,
};

// Copy-data codes (carried in wParam of WM_COPYDATA).
enum : std::uint32_t {
    TLB_DATA_NAVIGATE = 1,
    TLB_DATA_COOKIES = 2,
    TLB_DATA_TITLE = 3,
    TLB_DATA_NAVIGATEERROR = 4,
    TLB_DATA_FAVICON = 5,
    TLB_DATA_DOCUMENTURL = 6,
    TLB_DATA_NEWWINDOW = 7,
    TLB_DATA_NAVIGATECOMPLETE = 8,
    TLB_DATA_DOCUMENTCOOKIE = 9,
    TLB_DATA_RESPONSECOOKIES = 10,
    TLB_DATA_COOKIEREPLY = 11,
    TLB_DATA_REQUESTURL = 12,
    TLB_DATA_GAMEURL = 13,
    TLB_DATA_CACHECLEARED = 14,
    TLB_DATA_USERAGENT = 15,
};

inline constexpr kit::LinkMessage kPostedMessages[] = {
    {WM_TLB_HOSTCREATED, "WM_TLB_HOSTCREATED", LOBBY, "wParam: the host's window; once, when its page exists"},
    {WM_TLB_RESIZE, "WM_TLB_RESIZE", HOST, "wParam: left<<16|top, lParam: right<<16|bottom (signed halves)"},
    // The host program never sends it; to the lobby it means that the host is gone.
    {WM_TLB_DETACH, "WM_TLB_DETACH", HOST | LOBBY, "none: the host destroys its window and ends"},
    {WM_TLB_GOBACK, "WM_TLB_GOBACK", HOST, "none"},
    {WM_TLB_GOFORWARD, "WM_TLB_GOFORWARD", HOST, "none"},
    {WM_TLB_STOP, "WM_TLB_STOP", HOST, "none"},
    {WM_TLB_REFRESH, "WM_TLB_REFRESH", HOST, "none: a complete reload while Shift is held"},
    {WM_TLB_COMMANDSTATE, "WM_TLB_COMMANDSTATE", LOBBY, "wParam: 1 forward, 2 back, 0 other; lParam: enabled"},
    {WM_TLB_QUERYFLASHSIZE, "WM_TLB_QUERYFLASHSIZE", HOST, "none: answered by WM_TLB_FLASHSIZE"},
    {WM_TLB_FLASHSIZE, "WM_TLB_FLASHSIZE", LOBBY, "wParam: width, lParam: height of the plug-in area"},
    {WM_TLB_NAVIGATING, "WM_TLB_NAVIGATING", LOBBY, "none: the top-level page starts a navigation"},
    {WM_TLB_SETMODE, "WM_TLB_SETMODE", HOST, "wParam: mode"},
    {WM_TLB_SETHOSTFLAGS, "WM_TLB_SETHOSTFLAGS", HOST, "wParam: TLB_HOST_* bits, added"},
    {WM_TLB_QUERYPAGESIZE, "WM_TLB_QUERYPAGESIZE", HOST, "none: answered by WM_TLB_PAGESIZE"},
    {WM_TLB_PAGESIZE, "WM_TLB_PAGESIZE", LOBBY, "wParam: body width, lParam: body height"},
    {WM_TLB_SETSCROLLFLAGS, "WM_TLB_SETSCROLLFLAGS", HOST, "wParam: TLB_SCROLL_* bits, added"},
    {WM_TLB_QUERYCOOKIE, "WM_TLB_QUERYCOOKIE", HOST, "none: answered by TLB_DATA_COOKIEREPLY when not empty"},
    {WM_TLB_QUERYGAMEURL, "WM_TLB_QUERYGAMEURL", HOST, "none: answered by TLB_DATA_GAMEURL when not empty"},
    {WM_TLB_SETSOUND, "WM_TLB_SETSOUND", HOST, "wParam: 0 mute, else sound on"},
    {WM_TLB_CLEARCACHE, "WM_TLB_CLEARCACHE", HOST, "none: answered by TLB_DATA_CACHECLEARED"},
    {WM_TLB_WATCHFULLSCREEN, "WM_TLB_WATCHFULLSCREEN", HOST, "none"},
    // The system's close command: the host asks the lobby's top-level window to close.
    {kit::WM_SYSCOMMAND, "WM_SYSCOMMAND", HOST, "wParam: SC_CLOSE"},
};

inline constexpr kit::LinkMessage kCopyDataCodes[] = {
    {TLB_DATA_NAVIGATE, "TLB_DATA_NAVIGATE", HOST, "address (UTF-8)"},
    {TLB_DATA_COOKIES, "TLB_DATA_COOKIES", HOST, "cookie text for the site's cookie address, or NUL + the address to store it under"},
    {TLB_DATA_TITLE, "TLB_DATA_TITLE", LOBBY, "page title (UTF-8)"},
    {TLB_DATA_NAVIGATEERROR, "TLB_DATA_NAVIGATEERROR", LOBBY, "\"url=\" address \"framename=\" frame \"statuscode=\" signed decimal"},
    {TLB_DATA_FAVICON, "TLB_DATA_FAVICON", LOBBY, "icon address of the completed top-level page"},
    {TLB_DATA_DOCUMENTURL, "TLB_DATA_DOCUMENTURL", LOBBY, "address of the completed top-level page"},
    {TLB_DATA_NEWWINDOW, "TLB_DATA_NEWWINDOW", LOBBY, "address the page wanted to open; dwData: new-window flags"},
    {TLB_DATA_NAVIGATECOMPLETE, "TLB_DATA_NAVIGATECOMPLETE", LOBBY, "address the top-level page reached"},
    {TLB_DATA_DOCUMENTCOOKIE, "TLB_DATA_DOCUMENTCOOKIE", LOBBY, "document cookie of the completed top-level page"},
    {TLB_DATA_RESPONSECOOKIES, "TLB_DATA_RESPONSECOOKIES", LOBBY, "Set-Cookie values of one response, each + CR LF + blank; NUL + the response's address"},
    {TLB_DATA_COOKIEREPLY, "TLB_DATA_COOKIEREPLY", LOBBY, "document cookie, answer to WM_TLB_QUERYCOOKIE"},
    {TLB_DATA_REQUESTURL, "TLB_DATA_REQUESTURL", LOBBY, "address of an http request or redirect"},
    {TLB_DATA_GAMEURL, "TLB_DATA_GAMEURL", LOBBY, "value of the page's input#gameurl"},
    {TLB_DATA_CACHECLEARED, "TLB_DATA_CACHECLEARED", LOBBY, "\"true\" or \"false\""},
    {TLB_DATA_USERAGENT, "TLB_DATA_USERAGENT", HOST, "user-agent text for every request of the host"},
};

inline constexpr kit::LinkTable kLink{"tlbrowser link", kPostedMessages, kCopyDataCodes};

// Bits of WM_TLB_SETHOSTFLAGS and WM_TLB_SETSCROLLFLAGS.
enum : std::uint32_t {
    TLB_HOST_NO3DBORDER = 1,
    TLB_HOST_SCROLL_NO = 2,
    TLB_HOST_DIALOG = 4,
    TLB_SCROLL_HIDE_X = 1,
    TLB_SCROLL_HIDE_Y = 2,
};

// Kinds of WM_TLB_COMMANDSTATE.
enum : std::uint32_t { TLB_COMMAND_OTHER = 0, TLB_COMMAND_FORWARD = 1, TLB_COMMAND_BACK = 2 };

// Every copy-data text is sent with this time-out.
inline constexpr int kCopyDataTimeoutMs = 10000;

// Packing of WM_TLB_RESIZE: each half is a signed 16-bit value.
inline constexpr std::uint32_t PackPair(int high, int low) {
    return (std::uint32_t(high & 0xFFFF) << 16) | std::uint32_t(low & 0xFFFF);
}
inline constexpr int HighHalf(std::uint32_t v) { return std::int16_t(v >> 16); }
inline constexpr int LowHalf(std::uint32_t v) { return std::int16_t(v & 0xFFFF); }

}  // namespace tlb
