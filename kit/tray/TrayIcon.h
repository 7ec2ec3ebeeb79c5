#pragma once
// The notification-area icon: an image with a tip, clicks and a menu, and blinking by swapping
// its image. IsTrayAvailable tells whether a tray shows it; where none does, callers keep
// their windows reachable (minimise rather than hide).
#include <memory>
#include "kit/core/Callback.h"
#include "kit/core/String.h"
#include "kit/core/WString.h"
#include "kit/image/Image.h"

namespace kit {

class Bar;

class TrayIcon {
public:
    TrayIcon();
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    TrayIcon& Icon(const Image& img);
    // The tip as the tray shows it: at most 60 UTF-16 units, never splitting a pair.
    TrayIcon& Tip(const String& text);
    const String& GetTip() const { return tip; }
    void Show(bool show = true);
    void Hide() { Show(false); }
    bool IsShown() const { return shown; }
    // True while a desktop tray embeds the icon.
    bool IsTrayAvailable() const;
    // Where the tray shows the icon (screen coordinates); false while no tray embeds it.
    bool GetIconRect(Rect& r) const;

    // Alternates the icon with alt every period_ms until StopBlink (or a new Icon).
    void Blink(const Image& alt, int period_ms = 500);
    void StopBlink();
    bool IsBlinking() const { return blinking; }
    // The image shown now (the icon, or the other image during a blink's second half).
    const Image& GetShownImage() const { return showing_alt ? alt : icon; }
    // One blink step, as the timer takes it.
    void BlinkStep();

    // What the tray is told: a new icon, a changed image or tip, or the icon's removal.
    enum NotifyMessage { NOTIFY_ADD, NOTIFY_MODIFY, NOTIFY_DELETE };
    // Hands the icon's state to the tray: the shown image, the tip as TrayTipText cuts it and
    // a positive time-out clamped to 10..30 (kept with the state; no balloon uses it). Show
    // sends add with 30, Icon, Tip and the blink modify with 0, Hide and the destructor delete
    // with 0. False, with nothing sent, while the icon is not shown; else whether a tray took it.
    bool Notify(NotifyMessage message, int timeout);
    struct Notification {
        NotifyMessage message = NOTIFY_DELETE;
        WString tip;
        int timeout = 0;
        int sent = 0;  // how many were sent so far
    };
    // The last state handed to the tray.
    const Notification& GetLastNotification() const { return notified; }

    Callback WhenLeftDown;
    Callback WhenLeftDouble;
    // Builds the menu the icon pops up on a right click.
    CallbackN<Bar&> WhenBar;

    // Input as the desktop delivers it (tests replay it).
    void LeftDown();
    void LeftDouble();
    void Menu();

private:
    struct Native;
    bool SendToTray(NotifyMessage message);


    std::unique_ptr<Native> native;
    Image icon, alt;
    String tip;
    Notification notified;
    bool shown = false;
    bool blinking = false;
    bool showing_alt = false;
};

}  // namespace kit
