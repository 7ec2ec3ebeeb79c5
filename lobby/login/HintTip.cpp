/*
 * Places a tip under a field, pops it up and, for a hint, closes it by timer. Hint and Show both
 * begin with Close, so one tip and one timer serve every request.
 */
#include "lobby/login/HintTip.h"

#include <algorithm>

namespace lobby {

kit::Rect PlaceTip(kit::Point p, kit::Size sz, const kit::Rect& workArea) {
    int x = p.x, y = p.y;
    if (!workArea.IsEmpty()) {
        // The left edge wins over the right: in a work area from 0 to 1000, a tip 200 wide at 900
        // moves to 800, one 1200 wide to 0.
        x = std::max(workArea.left, std::min(x, workArea.right - sz.cx));
        y = std::max(workArea.top, std::min(y, workArea.bottom - sz.cy));
    }
    return kit::RectC(x, y, sz.cx, sz.cy);
}

void HintTip::Show(kit::Ctrl& owner, kit::Ctrl& field, const kit::String& text) {
    Close();
    tip.Set(text);
    kit::Rect r = field.GetScreenRect();
    tip.SetRect(PlaceTip(kit::Point(r.left, r.bottom), tip.GetMinSize(), kit::GetWorkArea()));
    if (owner.GetTopCtrl()->IsOpen()) tip.PopUp(&owner, false, false, false, true);
}

void HintTip::Hint(kit::Ctrl& owner, kit::Ctrl& field, const kit::String& text) {
    Close();
    field.SetFocus();
    Show(owner, field, text);
    // Set after Show, whose Close would kill the timer.
    closer.Set(kCloseMs, [this] { Close(); });
}

void HintTip::Close() {
    closer.Kill();
    if (tip.IsOpen()) tip.Close();
}

}  // namespace lobby
