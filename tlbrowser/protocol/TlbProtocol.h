#pragma once
// The link between the lobby's browser control and the tlbrowser host: the start switch,
// the window messages and the WM_COPYDATA codes. Both programs include this header only.
#include <cstdint>

namespace tlb {

inline constexpr const char* kHostProgram = "tlbrowser";
inline constexpr const char* kHwndSwitch = "hwnd";  // "/hwnd=<decimal handle>"

// Window messages (posted).
enum : std::uint32_t {
    WM_TLB_HOSTCREATED = 0x500,      // host -> lobby: wParam host window
    WM_TLB_RESIZE = 0x501,           // lobby -> host: left<<16|top, right<<16|bottom
    WM_TLB_DETACH = 0x502,           // lobby -> host
    WM_TLB_GOBACK = 0x503,
    WM_TLB_GOFORWARD = 0x504,
    WM_TLB_STOP = 0x505,
    WM_TLB_REFRESH = 0x506,
    WM_TLB_COMMANDSTATE = 0x507,     // host -> lobby: kind, enabled
    WM_TLB_QUERYFLASHSIZE = 0x508,
    WM_TLB_FLASHSIZE = 0x509,        // host -> lobby: width, height
    WM_TLB_NAVIGATING = 0x50A,       // host -> lobby
    WM_TLB_SETMODE = 0x50B,
    WM_TLB_SETHOSTFLAGS = 0x50C,
    WM_TLB_QUERYPAGESIZE = 0x50D,
    WM_TLB_PAGESIZE = 0x50E,         // host -> lobby: width, height
    WM_TLB_SETSCROLLFLAGS = 0x50F,
    WM_TLB_QUERYCOOKIE = 0x510,
    WM_TLB_QUERYGAMEURL = 0x511,
    WM_TLB_SETSOUND = 0x512,         // wParam 0 mute, else sound on
    WM_TLB_CLEARCACHE = 0x513,
    WM_TLB_WATCHFULLSCREEN = 0x600,
};

// WM_COPYDATA codes (carried in wParam).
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
