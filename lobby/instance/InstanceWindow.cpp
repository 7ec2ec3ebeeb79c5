#include "lobby/instance/InstanceWindow.h"

#include <cstring>
#include <memory>
#include <utility>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/core/App.h"
#include "kit/core/String.h"
#include "skin/loader/ImageLists.h"
#include "sys/log/Logging.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {

namespace {


kit::Image AppImage(const char* name) { return skin::AppImgs::Iml().Get(kit::String(name)); }



}  // namespace

bool SendCopyDataCommand(kit::Hwnd target, kit::WPARAM code, kit::Hwnd ownWindow) {
    std::uint32_t handle = ownWindow;
    char bytes[4];
    std::memcpy(bytes, &handle, sizeof bytes);
    return kit::SendCopyData(target, code, 0, std::string_view(bytes, sizeof bytes), kCommandTimeoutMs);
}

InstanceWindow::InstanceWindow(InstanceHost* h, tavlin::WebLogin* login) : host(h) {
    Hide();  // opened, never shown
    hotKeyState.programPath = kit::GetExeFilePath();
    trayIcon.Icon(AppImage("main_icon16_gray")).Tip(kTrayTip);
    ShowTrayAfterFirstPaint();
    trayIcon.WhenBar = [this](kit::Bar& bar) { host->BuildTrayMenu(bar); };
    trayIcon.WhenLeftDown = [this] { OnTrayLeftDown(); };
    hotKey.WhenPressed = [this] { WindowProc(kit::WM_HOTKEY, kBossKeyId, 0); };
    ReceiveMessages(kInstanceLink, INSTANCE_WINDOW);
    qvbase::Config::Instance().SignalChanged.connect(this, &InstanceWindow::OnConfigChanged);
    if (login) login->SignalLoggedIn.connect(this, &InstanceWindow::OnLoginStateChanged);
}

InstanceWindow::~InstanceWindow() {
    KillTimeCallback(kReRegisterTimer);
    KillTimeCallback(kShowTrayTimer);
}

// Making the tray icon costs the start about 10 ms that its first window need not wait for.
void InstanceWindow::ShowTrayAfterFirstPaint() {
    SetTimeCallback(kShowTrayLateMs, [this] { trayIcon.Show(); }, kShowTrayTimer);
    kit::Ctrl::WhenFirstPaint([self = kit::Ptr<InstanceWindow>(this)] {
        if (self) self->SetTimeCallback(0, [w = self.Get()] { w->trayIcon.Show(); }, kShowTrayTimer);
    });
}

void InstanceWindow::OpenHidden() {
    Open();
    hotKeyState.window = GetHWND();
    RegisterHotKeyAfterFirstPaint();
}

// The key's registration opens two X connections and lists every top-level window: it waits
// for the first window's paint, or kRegisterHotKeyLateMs when none paints (a start into the tray).
void InstanceWindow::RegisterHotKeyAfterFirstPaint() {
    auto due = std::make_shared<bool>(true);
    auto once = [due, self = kit::Ptr<InstanceWindow>(this)] {
        if (self && std::exchange(*due, false)) self->StartReRegisterTimer();
    };
    KillSetTimeCallback(kRegisterHotKeyLateMs, once, kReRegisterTimer);
    kit::Ctrl::WhenFirstPaint(once);
}

kit::LRESULT InstanceWindow::WindowProc(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
    switch (message) {
        case kit::WM_COPYDATA:
            OnCopyData(wParam, reinterpret_cast<const kit::COPYDATASTRUCT*>(lParam));
            return 0;
        case kit::WM_TIMER:
            if (wParam == kReRegisterTimer) {
                KillTimeCallback(kReRegisterTimer);
                SetupHotKeyFromConfig();
            }
            break;
        case kit::WM_HOTKEY:
            if (wParam == kBossKeyId) {
                host->ToggleBossKey();
                EnumTopLevelWindows(hotKeyState, BroadcastBossKeyProc);
            }
            return 0;
        default:
            break;
    }
    return TopWindow::WindowProc(message, wParam, lParam);
}

bool InstanceWindow::RegisterBossKey(int key) {
    hotKey.Unregister();
    return hotKey.Register(kit::dword(key));
}

void InstanceWindow::UnregisterBossKey() { hotKey.Unregister(); }

void InstanceWindow::SetupHotKeyFromConfig() {
    if (!qvbase::Config::Instance().Read(qvbase::kBossKeyEnabled)) return;
    int key = qvbase::Config::Instance().Read(qvbase::kBossKey);
    if (key == 0) {
        hotKeyState.owned = false;
        return;
    }
    if (RegisterBossKey(key)) {
        hotKeyState.owned = true;
        LOG(LS_INFO) << "boss key registered";
        EnumTopLevelWindows(hotKeyState, BroadcastHotKeyOwnerProc);
    } else {
        hotKeyState.owned = false;
        LOG(LS_INFO) << "boss key not registered";
    }
}

void InstanceWindow::OnConfigChanged(const std::string& key, const std::string& value) {
    if (key == qvbase::kSoundOff.key) {
        host->OnSoundOffChanged();
        return;
    }
    if (key != qvbase::kBossKey.key) return;
    if (qvbase::Config::Instance().Read(qvbase::kBossKeyEnabled)) {
        int code = kit::ScanInt(value);  // Null unless a whole decimal number
        if (kit::IsNull(code)) return;
        if (RegisterBossKey(code)) {
            hotKeyState.owned = true;
            EnumTopLevelWindows(hotKeyState, BroadcastHotKeyOwnerProc);
        } else {
            hotKeyState.owned = false;
        }
        host->OnBossKeyChanged();
    } else {
        UnregisterBossKey();
        hotKeyState.owned = false;
    }
    SetUserTip(host->GetProfileUserName());
}

void InstanceWindow::OnCopyData(kit::WPARAM code, const kit::COPYDATASTRUCT* data) {
    switch (code) {
        case kHotKeyTaken: {
            std::uint32_t sender = 0;
            if (data && data->lpData) std::memcpy(&sender, data->lpData, std::min<std::size_t>(data->cbData, 4));
            if (hotKeyState.owned && sender != hotKeyState.window) {
                hotKeyState.owned = false;
                UnregisterBossKey();
                LOG(LS_INFO) << "boss key given up";
            }
            break;
        }
        case kBossKeyPressed:
            host->ToggleBossKey();
            break;
        case kHotKeyReleased:
            StartReRegisterTimer();
            break;
        default:
            break;  // never sent
    }
}

void InstanceWindow::OnLoginStateChanged(bool loggedIn) {
    if (loggedIn) {
        trayIcon.Icon(AppImage("main_icon16"));
    } else {
        trayIcon.Icon(AppImage("main_icon16_gray"));
        trayIcon.Tip(kTrayTip);
    }
}

void InstanceWindow::SetUserTip(const std::string& userName) {
    if (!userName.empty()) trayIcon.Tip(std::string(kTrayTip) + "-" + userName);
}

void InstanceWindow::OnTrayLeftDown() {
    for (kit::Ctrl* top : kit::Ctrl::GetTopCtrls())
        if (auto* window = dynamic_cast<kit::TopWindow*>(top); window && window->InLoop()) {
            window->SetForeground();
            return;
        }
    if (!host->IsGuest() && !host->HoldsLogin()) {
        host->ShowLoginWindow(true);
        return;
    }
    host->BringMainWindowForward();
}

void InstanceWindow::StartReRegisterTimer() {
    KillSetTimeCallback(kReRegisterDelayMs, [this] { WindowProc(kit::WM_TIMER, kReRegisterTimer, 0); }, kReRegisterTimer);
}

}  // namespace lobby
