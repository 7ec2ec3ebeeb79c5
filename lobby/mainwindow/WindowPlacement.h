#pragma once
// Where the lobby's windows open: pure rules over rectangles, so they can be checked without a
// display.
#include "kit/core/Geom.h"

namespace lobby {

// A rectangle of that size in the middle of area.
kit::Rect CentreIn(kit::Size size, const kit::Rect& area);

// r moved (and, when larger, cut) so that it lies inside area.
kit::Rect KeepInWorkArea(kit::Rect r, const kit::Rect& area);

// The main window's placement from the stored rectangle (left, top, right, bottom) and the
// screen's size: set at the stored place, centred at the stored size, or left where it is.
struct MainWindowPlacement {
    enum Kind { KEEP, SET, CENTER } kind = KEEP;
    kit::Rect rect;  // SET: the rectangle; CENTER: its size
};
MainWindowPlacement PlaceMainWindow(const kit::Rect& stored, kit::Size screen);

// A popped-out tab's window from its stored geometry: the stored rectangle when both sides
// are positive and it is smaller than the work area in at least one direction, else none.
bool UseStoredTabGeometry(int x, int y, int cx, int cy, const kit::Rect& workArea, kit::Rect& out);

}  // namespace lobby
