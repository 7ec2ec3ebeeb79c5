#pragma once
// Sending a window to the notification area and back, with a caption flying between the
// window and the tray while the desktop animates windows.
#include "kit/core/Geom.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/tray/TrayIcon.h"

namespace skin {

// What the tray helpers ask of the desktop; tests install their own.
class TrayDesktop {
public:
    virtual ~TrayDesktop() = default;
    virtual bool IsAnimationOn() const;
    // Where the tray shows icon (false when it does not, or icon is null).
    virtual bool GetIconRect(const kit::TrayIcon* icon, kit::Rect& r) const;
    virtual kit::Rect GetScreenRect() const;
    virtual kit::Rect GetWorkArea() const;
    // Plays the caption flight from one screen rectangle to another (the call returns at once),
    // never over keepClear (the tray icon's place, else the end in the tray).
    virtual void Fly(const kit::Rect& from, const kit::Rect& to, const kit::Rect& keepClear);
};
// null puts the real desktop back.
void SetTrayDesktop(TrayDesktop* desktop);
TrayDesktop& GetTrayDesktop();

// Sides of the screen a panel can sit on.
enum { TRAY_LEFT = 0, TRAY_TOP = 1, TRAY_RIGHT = 2, TRAY_BOTTOM = 3 };

// The panel's strip of the screen: the side where the work area leaves the widest band;
// -1 (and bar untouched) when the work area is the whole screen.
int FindPanelBar(const kit::Rect& screen, const kit::Rect& work, kit::Rect& bar);
// The tray's end of a panel: along a top or bottom panel the 84 pixels ending 16 before its
// right end; along a left or right panel the 84 pixels ending 16 above its bottom. Another edge
// value leaves given as it is.
kit::Rect TrayRectFromBar(const kit::Rect& bar, int edge, const kit::Rect& given);

// The window animation setting of the desktop.
bool IsWindowAnimationOn();
// The target of the flight: the tray icon's place (at most 32 by 32 from its top-left),
// else the tray end of the panel, else the bottom-right corner of the work area (50 by 25).
void GetTrayRect(kit::Rect& out, const kit::TrayIcon* icon = nullptr);

// Hides a shown window, flying its caption to the tray when the desktop animates windows.
// Answers 0 when the window was not shown (nothing is done), else 1.
int HideToTray(kit::TopWindow& w, const kit::TrayIcon* icon = nullptr);
// Shows a hidden window again (the flight goes the other way), brought to the front.
void ShowFromTray(kit::TopWindow& w, const kit::TrayIcon* icon = nullptr);

}  // namespace skin
