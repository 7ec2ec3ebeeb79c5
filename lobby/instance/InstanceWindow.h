#pragma once
// One hidden top-level window per lobby process: it owns the tray icon and the desktop-wide
// boss key, and carries the commands between the lobby processes of the user. It is opened
// but never shown.
#include <string>

#include "kit/ctrl/TopWindow.h"
#include "kit/hotkey/GlobalHotKey.h"
#include "kit/native/WindowMessage.h"
#include "kit/tray/TrayIcon.h"
#include "lobby/instance/InstanceHost.h"
#include "lobby/instance/OtherInstances.h"
#include "sigslot/sigslot.h"

namespace tavlin {
class WebLogin;
}

namespace lobby {

// Commands between lobby processes: WM_COPYDATA with the code in wParam, dwData 0 and the
// sender's instance window handle as 4 bytes.
enum InstanceCommand : kit::WPARAM {
    kHotKeyTaken = 3,      // the sender registered the boss key: an earlier holder lets it go
    kBossKeyPressed = 4,   // hide every window
    kHotKeyReleased = 5,   // the holder is exiting: try to take the key in 100 ms
};
inline constexpr int kCommandTimeoutMs = 100;
inline constexpr int kBossKeyId = 100;
inline constexpr int kReRegisterTimer = 1;
inline constexpr int kReRegisterDelayMs = 100;
// The first registration comes kReRegisterDelayMs after the first window has painted, or this
// long after the start when none paints.
inline constexpr int kRegisterHotKeyLateMs = 500;
// The tray icon joins the tray right after the first window has painted, or after this long
// when none paints (a start into the tray).
inline constexpr int kShowTrayTimer = 2;
inline constexpr int kShowTrayLateMs = 500;

// The link between the instance windows of the lobby processes: one side, three codes; any
// other code is logged and dropped by the receiving endpoint.
enum InstanceSide : unsigned { INSTANCE_WINDOW = 1 };
inline constexpr kit::LinkMessage kInstanceCopyData[] = {
    {kHotKeyTaken, "HOTKEY_TAKEN", INSTANCE_WINDOW, "the sender's instance window handle (4 bytes)"},
    {kBossKeyPressed, "BOSSKEY_PRESSED", INSTANCE_WINDOW, "the sender's instance window handle (4 bytes)"},
    {kHotKeyReleased, "HOTKEY_RELEASED", INSTANCE_WINDOW, "the sender's instance window handle (4 bytes)"},
};
inline constexpr kit::LinkTable kInstanceLink{"instance link", {}, kInstanceCopyData};

inline constexpr char kTrayTip[] = "澜星游戏大厅";

// Sends one command to a window of another lobby process; true when it was queued.
bool SendCopyDataCommand(kit::Hwnd target, kit::WPARAM code, kit::Hwnd ownWindow);

class InstanceWindow : public kit::TopWindow, public sigslot::has_slots<sigslot::single_threaded> {
public:
    // login: the network login whose state the tray icon shows; may be null.
    InstanceWindow(InstanceHost* host, tavlin::WebLogin* login);
    ~InstanceWindow() override;

    kit::LRESULT WindowProc(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) override;

    // Unregisters, then registers the key code; true when it is held now.
    bool RegisterBossKey(int key);
    void UnregisterBossKey();
    void SetupHotKeyFromConfig();
    void OnConfigChanged(const std::string& key, const std::string& value);
    void OnCopyData(kit::WPARAM code, const kit::COPYDATASTRUCT* data);
    void OnLoginStateChanged(bool loggedIn);
    void SetUserTip(const std::string& userName);
    void OnTrayLeftDown();
    void StartReRegisterTimer();
    void ShowTrayAfterFirstPaint();
    void RegisterHotKeyAfterFirstPaint();

    // Opens the window hidden, keeps its handle and starts the first registration timer.
    void OpenHidden();

    kit::TrayIcon trayIcon;
    InstanceHost* host;
    HotKeyState hotKeyState;

private:
    kit::GlobalHotKey hotKey;
};

}  // namespace lobby
