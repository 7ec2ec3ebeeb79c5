#include "kit/ctrls/SeparatorCtrl.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"

namespace kit {

namespace {
void InitSeparator(SeparatorCtrl::Style& s) {
    s.l1 = SColorShadow();
    s.l2 = SColorLight();
}
}  // namespace

const SeparatorCtrl::Style& SeparatorCtrl::StyleDefault() {
    return ChStyleInstance<Style, InitSeparator>();
}

SeparatorCtrl::SeparatorCtrl() : style(&StyleDefault()) { Transparent(); }

SeparatorCtrl& SeparatorCtrl::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

void SeparatorCtrl::PaintLines(Draw& w, const Rect& r, const Style& s) {
    if (r.Width() >= r.Height()) {
        int y = r.top + (r.Height() - 2) / 2;
        ChPaint(w, r.left, y, r.Width(), 1, s.l1);
        ChPaint(w, r.left, y + 1, r.Width(), 1, s.l2);
    } else {
        int x = r.left + (r.Width() - 2) / 2;
        ChPaint(w, x, r.top, 1, r.Height(), s.l1);
        ChPaint(w, x + 1, r.top, 1, r.Height(), s.l2);
    }
}

void SeparatorCtrl::Paint(Draw& w) {
    Size sz = GetSize();
    Rect r(sz);
    if (sz.cx >= sz.cy) r.Deflate(lmargin, 0, rmargin, 0);
    else r.Deflate(0, lmargin, 0, rmargin);
    PaintLines(w, r, *style);
}

}  // namespace kit
