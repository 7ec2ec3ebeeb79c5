// The control's side of the host protocol against a stand-in host: a real (hidden) X window
// with a message endpoint that records what arrives, in order.
#include <glib.h>
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include "ctrls/browser/BrowserCtrl.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/native/WindowMessage.h"
#include "sys/xwin/HiddenWindow.h"
#include "tests/support/XDisplay.h"
#include "tests/support/GLibPump.h"
#include "tlbrowser/protocol/TlbProtocol.h"

namespace ctrls {
namespace {

using namespace tlb;

bool Pump(const std::function<bool()>& cond, int timeout_ms = 20000) {
    return testsupport::RunLoopUntil(cond, std::chrono::milliseconds(timeout_ms));
}

struct StandInHost {
    std::unique_ptr<sys::HiddenWindow> window;
    std::unique_ptr<kit::MessageEndpoint> endpoint;
    std::vector<std::string> got;  // "0x50b 7" or "copy 2 <text>"
    StandInHost() {
        window = sys::HiddenWindow::Create("tlbtest", "tlbtest");
        if (!window) return;
        endpoint = kit::MessageEndpoint::Open(window->Handle(), kLink, HOST, [this](kit::UINT m, kit::WPARAM w, kit::LPARAM l) {
            char buf[64];
            if (m == kit::WM_COPYDATA) {
                auto* cds = reinterpret_cast<const kit::COPYDATASTRUCT*>(l);
                std::string text(static_cast<const char*>(cds->lpData ? cds->lpData : ""), cds->cbData);
                got.push_back("copy " + std::to_string(w) + " " + text);
            } else {
                std::snprintf(buf, sizeof buf, "0x%x %lu", unsigned(m), static_cast<unsigned long>(w));
                got.push_back(buf);
            }
            return kit::LRESULT(0);
        });
    }
    kit::Hwnd Hwnd() const { return window->Handle(); }
};

TEST(BrowserCtrlLink, HandshakeSendsSettingsBeforeTheAddressAndSound) {
    SKIP_WITHOUT_X_DISPLAY();
    StandInHost host;
    ASSERT_TRUE(host.endpoint);
    BrowserCtrl b;
    b.SetCookies("t=1");
    b.SetUserAgent("UA/1");
    b.SetAcceleratorMode(7).SetHostUiFlags(5).SetScrollFlags(2).WatchFullScreen();
    b.SetSoundOn(false);  // no host yet: kept for the handshake
    b.Navigate("http://www.site.test/a");
    b.WindowProc(WM_TLB_HOSTCREATED, host.Hwnd(), 0);
    b.WindowProc(WM_TLB_HOSTCREATED, 12345, 0);  // a second announcement changes nothing
    EXPECT_EQ(b.GetHostHwnd(), host.Hwnd());
    ASSERT_TRUE(Pump([&] { return host.got.size() >= 9; })) << host.got.size();
    std::vector<std::string> want = {
        "0x501 0",  // the control has no screen place yet: an empty rectangle at 0,0
        "copy 2 t=1", "copy 15 UA/1", "0x50b 7", "0x50c 5", "0x50f 2", "0x600 0",
        "copy 1 http://www.site.test/a", "0x512 0",
    };
    EXPECT_EQ(host.got, want);
    EXPECT_EQ(b.GetPendingUrl(), "http://www.site.test/a");

    // Attached: an address goes out at once; commands are posted.
    host.got.clear();
    b.Navigate("http://www.site.test/b");
    b.GoBack();
    b.ClearCache();
    ASSERT_TRUE(Pump([&] { return host.got.size() >= 3; }));
    EXPECT_EQ(host.got, (std::vector<std::string>{"copy 1 http://www.site.test/b", "0x503 0", "0x513 0"}));
    EXPECT_EQ(b.GetPendingUrl(), "http://www.site.test/a");
}

TEST(BrowserCtrlLink, ReportsReachTheirCallbacksAndUnknownCodesAreIgnored) {
    BrowserCtrl b;
    std::vector<std::string> seen;
    b.WhenTitle = [&](String s) { seen.push_back("title " + s); };
    b.WhenNavigateError = [&](String u, String f, int st) { seen.push_back("error " + u + "|" + f + "|" + std::to_string(st)); };
    b.WhenNewWindow = [&](String u, std::uint32_t fl) { seen.push_back("new " + u + " " + std::to_string(fl)); };
    b.WhenCacheCleared = [&](bool ok) { seen.push_back(ok ? "cache 1" : "cache 0"); };
    b.WhenCanGoBack = [&](bool on) { seen.push_back(on ? "back 1" : "back 0"); };
    b.WhenFlashSize = [&](int w, int h) { seen.push_back("flash " + std::to_string(w) + "x" + std::to_string(h)); };
    auto copy = [&](std::uint32_t code, const std::string& text, std::uintptr_t data = 0) {
        kit::COPYDATASTRUCT cds{data, std::uint32_t(text.size()), text.empty() ? nullptr : text.data()};
        b.WindowProc(kit::WM_COPYDATA, code, kit::LPARAM(&cds));
    };
    copy(TLB_DATA_TITLE, "T");
    copy(TLB_DATA_TITLE, "");  // empty texts are dropped
    copy(TLB_DATA_NAVIGATEERROR, "url=http://x/framename=mainstatuscode=404");
    copy(TLB_DATA_NAVIGATEERROR, "url=http://x/statuscode=404");  // malformed: dropped
    copy(TLB_DATA_NEWWINDOW, "http://n/", 6);
    copy(TLB_DATA_CACHECLEARED, "true");
    copy(TLB_DATA_CACHECLEARED, "false");
    for (std::uint32_t code = 256; code <= 261; ++code) copy(code, "ignored");
    b.WindowProc(kit::WM_COPYDATA, TLB_DATA_TITLE, 0);  // no record at all
    b.WindowProc(WM_TLB_COMMANDSTATE, TLB_COMMAND_BACK, 1);
    b.WindowProc(WM_TLB_FLASHSIZE, 640, 480);
    EXPECT_EQ(seen, (std::vector<std::string>{"title T", "error http://x/|main|404", "new http://n/ 6", "cache 1",
                                               "cache 0", "back 1", "flash 640x480"}));
    EXPECT_TRUE(b.CanGoBack());
}

TEST(BrowserCtrlLink, HostGoneIsReportedOnce) {
    SKIP_WITHOUT_X_DISPLAY();
    auto host = std::make_unique<StandInHost>();
    ASSERT_TRUE(host->window);
    BrowserCtrl b;
    int closed = 0;
    b.WhenHostClosed = [&] { ++closed; };
    b.WindowProc(WM_TLB_HOSTCREATED, host->Hwnd(), 0);
    ASSERT_TRUE(b.CheckHost());
    host.reset();  // the host's window goes
    EXPECT_FALSE(b.CheckHost());
    EXPECT_FALSE(b.CheckHost());
    ASSERT_TRUE(Pump([&] { return closed > 0; }));
    Pump([] { return false; }, 50);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(b.GetHostHwnd(), 0u);
}

// Before any host covers it the control's window shows the background colour, also after a change.
TEST(BrowserCtrlLink, WindowShowsTheBackgroundUntilAHostCovers) {
    namespace host = kit::host;  // for the skip macro
    using kit::test::Near;
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    BrowserCtrl::SetHostProgram("/nonexistent/tlbrowser");  // no host ever comes
    kit::TopWindow win;
    win.FrameLess().SetRect(300, 500, 200, 150);
    BrowserCtrl b;
    b.SetBackground(kit::Color(255, 0, 0));
    win << b.LeftPos(10, 100).TopPos(10, 100);
    win.Open();
    ASSERT_NE(b.GetHWND(), 0u);
    kit::Point inside(300 + 50, 500 + 50);
    EXPECT_TRUE(kit::test::WaitFor([&] { return Near(x.ScreenPixel(inside), kit::Color(255, 0, 0)); }));
    b.SetBackground(kit::Color(0, 255, 0));
    EXPECT_TRUE(kit::test::WaitFor([&] { return Near(x.ScreenPixel(inside), kit::Color(0, 255, 0)); }));
    win.Close();
    BrowserCtrl::SetHostProgram("");
}

}  // namespace
}  // namespace ctrls
