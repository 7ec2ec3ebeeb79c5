/*
 * Keeps the icon's image, tip, visibility and blink state, and passes changes to the tray through
 * Notify. Notify records the state in notified before SendToTray reads it, and does nothing while
 * the icon is hidden.
 */
#include "kit/tray/TrayIcon.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/MenuBar.h"
#include "kit/shell/TrayTip.h"

namespace kit {

TrayIcon& TrayIcon::Icon(const Image& img) {
    icon = img;
    StopBlink();
    Notify(NOTIFY_MODIFY, 0);
    return *this;
}

TrayIcon& TrayIcon::Tip(const String& text) {
    tip = text;
    Notify(NOTIFY_MODIFY, 0);
    return *this;
}

void TrayIcon::Show(bool show) {
    if (show == shown) return;
    if (show) {
        shown = true;
        Notify(NOTIFY_ADD, 30);
    } else {
        // Sent before shown is cleared, since Notify ignores a hidden icon.
        Notify(NOTIFY_DELETE, 0);
        shown = false;
    }
}

bool TrayIcon::Notify(NotifyMessage message, int timeout) {
    if (!shown) return false;
    notified.message = message;
    notified.tip = TrayTipText(tip);
    notified.timeout = ClampTrayTimeout(timeout);
    ++notified.sent;
    return SendToTray(message);
}

void TrayIcon::Blink(const Image& a, int period_ms) {
    alt = a;
    blinking = true;
    showing_alt = false;
    // BlinkStep does not set the timer again; the negative delay makes it repeat. Periods below 50
    // ms are raised to 50.
    SetTimeCallback(-std::max(50, period_ms), [this] { BlinkStep(); }, this);
}

void TrayIcon::StopBlink() {
    KillTimeCallback(this);
    blinking = false;
    if (showing_alt) {
        showing_alt = false;
        Notify(NOTIFY_MODIFY, 0);
    }
}

void TrayIcon::BlinkStep() {
    if (!blinking) return;
    showing_alt = !showing_alt;
    Notify(NOTIFY_MODIFY, 0);
}

void TrayIcon::LeftDown() { WhenLeftDown(); }
void TrayIcon::LeftDouble() { WhenLeftDouble(); }

void TrayIcon::Menu() {
    if (!WhenBar) return;
    // A local copy keeps the callback alive if the chosen item destroys this icon.
    CallbackN<Bar&> proc = WhenBar;
    MenuBar::Execute(nullptr, proc, GetMousePos());
}

}  // namespace kit
