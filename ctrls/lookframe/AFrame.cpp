#include "ctrls/lookframe/AFrame.h"
#include "kit/draw/ChPaint.h"

namespace ctrls {

kit::Rect AFrame::GetMargins() const {
    if (margin.left >= 0) return margin;
    return kit::IsNull(look) ? kit::Rect(0, 0, 0, 0) : kit::ChMargins(look);
}

void AFrame::FrameLayout(kit::Rect& r) {
    kit::Rect m = GetMargins();
    r.left += m.left;
    r.top += m.top;
    r.right -= m.right;
    r.bottom -= m.bottom;
}

void AFrame::FrameAddSize(kit::Size& sz) {
    kit::Rect m = GetMargins();
    sz.cx += m.left + m.right;
    sz.cy += m.top + m.bottom;
}

void AFrame::FramePaint(kit::Draw& w, const kit::Rect& r) {
    if (kit::IsNull(look)) return;
    if (edgepaint) kit::ChPaintEdge(w, r, look);
    else kit::ChPaint(w, r, look);
}

}  // namespace ctrls
