#include "kit/tray/TrayIcon.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/MenuBar.h"

namespace kit {

TrayIcon& TrayIcon::Icon(const Image& img) {
    icon = img;
    StopBlink();
    SyncImage();
    return *this;
}

void TrayIcon::Blink(const Image& a, int period_ms) {
    alt = a;
    blinking = true;
    showing_alt = false;
    SetTimeCallback(-std::max(50, period_ms), [this] { BlinkStep(); }, this);
}

void TrayIcon::StopBlink() {
    KillTimeCallback(this);
    blinking = false;
    if (showing_alt) {
        showing_alt = false;
        SyncImage();
    }
}

void TrayIcon::BlinkStep() {
    if (!blinking) return;
    showing_alt = !showing_alt;
    SyncImage();
}

void TrayIcon::LeftDown() { WhenLeftDown(); }
void TrayIcon::LeftDouble() { WhenLeftDouble(); }

void TrayIcon::Menu() {
    if (!WhenBar) return;
    CallbackN<Bar&> proc = WhenBar;
    MenuBar::Execute(nullptr, proc, GetMousePos());
}

}  // namespace kit
