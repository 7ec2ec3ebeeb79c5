#include "lobby/login/WindowPlacement.h"

namespace lobby {

namespace {

// The offset along one axis: starts at step x index, wraps back by (screen - window) while the
// window would end past the screen's far edge.
int Shift(int index, int start, int window, int screen) {
    int offset = kLoginWindowStep * index;
    if (screen <= window) return 0;
    while (start + offset + window > screen) offset -= screen - window;
    return offset;
}

}  // namespace

kit::Rect PlaceLoginWindow(int index, kit::Size window, const kit::Rect& screen) {
    int left = screen.left + (screen.Width() - window.cx) / 2;
    int top = screen.top + (screen.Height() - window.cy) / 2;
    int dx = Shift(index, left - screen.left, window.cx, screen.Width());
    int dy = Shift(index, top - screen.top, window.cy, screen.Height());
    return kit::RectC(left + dx, top + dy, window.cx, window.cy);
}

}  // namespace lobby
