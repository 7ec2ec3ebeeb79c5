#pragma once
// A page view: a native child window into which a tlbrowser host process embeds its page.
// The control starts the host, hands it cookies, settings and addresses, and turns what the
// host reports into callbacks on the GUI thread.
#include <cstdint>
#include <memory>
#include <string>
#include "kit/core/Callback.h"
#include "kit/core/Color.h"
#include "kit/core/String.h"
#include "kit/ctrl/DHCtrl.h"

namespace ctrls {

using kit::String;

class BrowserCtrl : public kit::DHCtrl {
public:
    enum CommandStateChangeType { CSC_OTHER = 0, CSC_NAVIGATEFORWARD = 1, CSC_NAVIGATEBACK = 2 };

    BrowserCtrl();
    ~BrowserCtrl() override;

    kit::LRESULT WindowProc(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) override;
    void State(int reason) override;
    void CloseHWND() override;

    kit::Callback WhenHostClosed;
    // A new host has its cookie text; cookies sent now are stored before its first page loads.
    kit::Callback WhenHostStarting;
    kit::Callback2<String, std::uint32_t> WhenNewWindow;
    kit::Callback2<int, bool> WhenCommandStateChange;
    kit::Callback1<bool> WhenCanGoBack;
    kit::Callback1<bool> WhenCanGoForward;
    kit::Callback WhenNavigating;
    kit::Callback1<String> WhenNavigateComplete;
    kit::Callback1<String> WhenDocumentCookie;
    kit::Callback1<String> WhenResponseCookies;
    kit::Callback1<String> WhenDocumentUrl;
    kit::Callback1<String> WhenTitle;
    kit::Callback1<String> WhenFavicon;
    kit::Callback2<int, int> WhenFlashSize;
    kit::Callback3<String, String, int> WhenNavigateError;
    kit::Callback2<int, int> WhenPageSize;
    kit::Callback1<String> WhenCookieReply;
    kit::Callback1<String> WhenRequestUrl;
    kit::Callback1<String> WhenGameUrl;
    kit::Callback1<bool> WhenCacheCleared;

    void Navigate(const String& url);
    bool SendUrl(const String& url);
    void SetCookies(const String& text) { cookies = text; }
    bool SendCopyData(const char* text, int code, int data);
    bool SendCookies(const std::string& text);
    void GoBack();
    void GoForward();
    void Reload();
    void Stop();
    void SetSoundOn(bool on);
    void QueryFlashSize();
    void QueryPageSize();
    void QueryCookie();
    void QueryGameUrl();
    void ClearCache();
    BrowserCtrl& SetAcceleratorMode(int m) { mode = m; return *this; }
    BrowserCtrl& SetHostUiFlags(int bits) { hostUiFlags = bits; return *this; }
    BrowserCtrl& SetScrollFlags(int bits) { scrollFlags = bits; return *this; }
    BrowserCtrl& SetBackground(kit::Color c);
    // Top-most wins over not-top-most; with neither the control's window goes to the bottom.
    void SetTopMost(bool topMost, bool notTopMost);
    BrowserCtrl& WatchFullScreen() { watchFullScreen = true; return *this; }
    void SetUserAgent(const std::string& agent);
    String GetPendingUrl() const { return pendingUrl; }
    bool CheckHost();

    kit::Hwnd GetHostHwnd() const { return host; }
    bool CanGoBack() const { return canGoBack; }
    bool CanGoForward() const { return canGoForward; }

    // The host program; by default "tlbrowser" in the program's own folder.
    static void SetHostProgram(const std::string& path);

    // Whether WindowProc handles the link's posted message or copy-data code.
    static bool Handles(kit::UINT message);
    static bool HandlesCopyData(std::uint32_t code);

protected:
    // Spawns the host program for the control's window; false without a window or when the
    // program could not start.
    bool StartHost();
    void OnCommandStateChange(int kind, bool enabled);

private:
    struct PostedHandler;
    struct TextHandler;
    static const PostedHandler* FindPosted(kit::UINT message);
    static const TextHandler* FindText(std::uint32_t code);
    void OnHostCreated(kit::Hwnd hostWindow);
    void OnHostDetached();
    void Handshake(kit::Hwnd hostWindow);
    void SendPosition();
    void Post(kit::UINT message, kit::WPARAM wParam = 0, kit::LPARAM lParam = 0);
    void ForgetHost();
    void OnCopyData(kit::WPARAM code, kit::LPARAM lParam);
    void ArmHostCheck();

    String pendingUrl;
    String cookies;
    kit::Hwnd host = 0;
    bool canGoBack = false;
    bool canGoForward = false;
    int mode = 0;
    int hostUiFlags = 0;
    int scrollFlags = 0;
    kit::Color background = kit::White();
    bool soundOn = true;
    bool watchFullScreen = false;
    std::string userAgent;
    kit::Rect lastPosition;
    bool positionSent = false;
};

// Splits a TLB_DATA_NAVIGATEERROR text; false when "framename=" or "statuscode=" is missing.
bool ParseNavigateError(const std::string& text, std::string& url, std::string& frame, int& status);

}  // namespace ctrls
