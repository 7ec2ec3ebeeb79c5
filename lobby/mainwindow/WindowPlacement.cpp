/*
 * Computes window rectangles from stored geometry and a work area or screen size, touching no
 * window.
 */
#include "lobby/mainwindow/WindowPlacement.h"

#include <algorithm>

namespace lobby {

kit::Rect CentreIn(kit::Size size, const kit::Rect& area) {
    return kit::RectC(area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2, size.cx, size.cy);
}

kit::Rect KeepInWorkArea(kit::Rect r, const kit::Rect& area) {
    if (area.IsEmpty()) return r;
    // Cutting the size first keeps each clamp's upper bound from falling below its lower one.
    int cx = std::min(r.Width(), area.Width()), cy = std::min(r.Height(), area.Height());
    int x = std::clamp(r.left, area.left, area.right - cx);
    int y = std::clamp(r.top, area.top, area.bottom - cy);
    return kit::RectC(x, y, cx, cy);
}

MainWindowPlacement PlaceMainWindow(const kit::Rect& stored, kit::Size screen) {
    MainWindowPlacement p;
    int w = stored.Width(), h = stored.Height();
    if (w >= 0 && w <= screen.cx && h >= 0 && h <= screen.cy && stored.left > 0 && stored.top > 0) {
        p.kind = MainWindowPlacement::SET;
        p.rect = kit::RectC(stored.left, stored.top, w, h);
    }
    if (stored.left == 0 && stored.top == 0) {
        p.kind = MainWindowPlacement::CENTER;
        p.rect = kit::RectC(0, 0, w, h);
    }
    // Anything else stays KEEP, for example left 100 with top 0, or a negative left.
    return p;
}

bool UseStoredTabGeometry(int x, int y, int cx, int cy, const kit::Rect& workArea, kit::Rect& out) {
    if (cx <= 0 || cy <= 0) return false;
    // Both sides must reach the work area to be refused: in 1920 x 1040, a stored 1920 x 600 is
    // still used.
    if (cx >= workArea.Width() && cy >= workArea.Height()) return false;
    out = kit::RectC(x, y, cx, cy);
    return true;
}

}  // namespace lobby
