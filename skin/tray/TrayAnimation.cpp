/*
 * Hides a window into the tray or brings it back, and works out where in the tray the caption's
 * flight begins or ends. What is read from the desktop, and the flight itself, go through the one
 * installed TrayDesktop, so a test can replace them together. HideToTray and ShowFromTray get the
 * tray rectangle from GetTrayRect, start the flight and then change the window's state. With
 * animation off they skip straight to that last step.
 */
#include "skin/tray/TrayAnimation.h"
#include <algorithm>
#include "kit/host/Host.h"
#include "skin/tray/CaptionFlight.h"

namespace skin {

namespace {
// Not owned: an installed desktop must stay alive until another one or null takes its place.
TrayDesktop* installed = nullptr;
}  // namespace

bool TrayDesktop::IsAnimationOn() const { return kit::host::IsAnimationEnabled(); }

bool TrayDesktop::GetIconRect(const kit::TrayIcon* icon, kit::Rect& r) const { return icon && icon->GetIconRect(r); }

kit::Rect TrayDesktop::GetScreenRect() const { return kit::host::GetScreenRect(); }

kit::Rect TrayDesktop::GetWorkArea() const { return kit::host::GetWorkArea(); }

void TrayDesktop::Fly(const kit::Rect& from, const kit::Rect& to, const kit::Rect& keepClear) {
    CaptionFlight::Get().Start(from, to, keepClear);
}

void SetTrayDesktop(TrayDesktop* desktop) { installed = desktop; }

TrayDesktop& GetTrayDesktop() {
    static TrayDesktop real;
    return installed ? *installed : real;
}

int FindPanelBar(const kit::Rect& screen, const kit::Rect& work, kit::Rect& bar) {
    const int inset[4] = {work.left - screen.left, work.top - screen.top, screen.right - work.right,
                          screen.bottom - work.bottom};
    // The order of inset must match TRAY_LEFT to TRAY_BOTTOM, since the index becomes the side.
    // max_element returns the first of equal values: a work area of (0, 24, 1280, 1000) on a 1280
    // by 1024 screen gives {0, 24, 0, 24}, so the top is chosen.
    const int edge = int(std::max_element(inset, inset + 4) - inset);
    if (inset[edge] <= 0) return -1;
    bar = screen;
    switch (edge) {
    case TRAY_LEFT: bar.right = work.left; break;
    case TRAY_TOP: bar.bottom = work.top; break;
    case TRAY_RIGHT: bar.left = work.right; break;
    default: bar.top = work.bottom; break;
    }
    return edge;
}

kit::Rect TrayRectFromBar(const kit::Rect& bar, int edge, const kit::Rect& given) {
    kit::Rect r = given;
    switch (edge) {
    case TRAY_TOP:
    case TRAY_BOTTOM:
        r = kit::Rect(bar.right - 100, bar.top, bar.right - 16, bar.bottom);
        break;
    case TRAY_LEFT:
    case TRAY_RIGHT:
        r = kit::Rect(bar.left, bar.bottom - 100, bar.right, bar.bottom - 16);
        break;
    default: break;
    }
    return r;
}

bool IsWindowAnimationOn() { return GetTrayDesktop().IsAnimationOn(); }

void GetTrayRect(kit::Rect& out, const kit::TrayIcon* icon) {
    TrayDesktop& d = GetTrayDesktop();
    kit::Rect r;
    if (d.GetIconRect(icon, r)) {
        // An icon smaller than 32 keeps its own size; one spanning 1200 to 1248 ends at 1232.
        out = kit::Rect(r.left, r.top, std::min(r.right, r.left + 32), std::min(r.bottom, r.top + 32));
        return;
    }
    const kit::Rect work = d.GetWorkArea();
    kit::Rect bar;
    const int edge = FindPanelBar(d.GetScreenRect(), work, bar);
    if (edge >= 0) {
        out = TrayRectFromBar(bar, edge, out);
        return;
    }
    out = kit::Rect(work.right - 50, work.bottom - 25, work.right, work.bottom);
}

namespace {

// The place the flight keeps off: where the tray shows icon, else the flight's end in the tray.
kit::Rect TrayPlace(const kit::TrayIcon* icon, const kit::Rect& tray) {
    kit::Rect r;
    return GetTrayDesktop().GetIconRect(icon, r) ? r : tray;
}

}  // namespace

int HideToTray(kit::TopWindow& w, const kit::TrayIcon* icon) {
    if (!w.IsOpen() || !w.IsShown()) return 0;
    if (IsWindowAnimationOn()) {
        kit::Rect tray;
        GetTrayRect(tray, icon);
        // The place kept clear is the icon's full rectangle, while the target is cut to 32 by 32.
        GetTrayDesktop().Fly(CaptionFlight::CaptionOf(w.GetScreenRect()), tray, TrayPlace(icon, tray));
    }
    w.Hide();
    return 1;
}

void ShowFromTray(kit::TopWindow& w, const kit::TrayIcon* icon) {
    // A shown window is left alone, not even brought to the front. One not yet open goes on and is
    // opened below.
    if (w.IsOpen() && w.IsShown()) return;
    if (IsWindowAnimationOn()) {
        kit::Rect tray;
        GetTrayRect(tray, icon);
        GetTrayDesktop().Fly(tray, CaptionFlight::CaptionOf(w.GetScreenRect()), TrayPlace(icon, tray));
    }
    if (w.IsOpen()) w.Show();
    else w.Open();
    w.SetForeground();
}

}  // namespace skin
