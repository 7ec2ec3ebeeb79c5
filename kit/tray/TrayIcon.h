#pragma once
// The notification-area icon: an image with a tip, clicks and a menu, and blinking by swapping
// its image. IsTrayAvailable tells whether a tray shows it; where none does, callers keep
// their windows reachable (minimise rather than hide).
#include <memory>
#include "kit/core/Callback.h"
#include "kit/core/String.h"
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
    void SyncImage();

    std::unique_ptr<Native> native;
    Image icon, alt;
    String tip;
    bool shown = false;
    bool blinking = false;
    bool showing_alt = false;
};

}  // namespace kit
