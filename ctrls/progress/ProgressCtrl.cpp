#include "ctrls/progress/ProgressCtrl.h"
#include <algorithm>
#include "kit/draw/ChPaint.h"

namespace ctrls {

namespace {
void InitDefault(ProgressCtrl::Style& s) {
    s.bg = kit::Color(255, 255, 255);
    s.block = kit::Color(0, 0, 128);
}
}  // namespace

const ProgressCtrl::Style& ProgressCtrl::StyleDefault() { return kit::ChStyleInstance<Style, InitDefault>(); }

ProgressCtrl::ProgressCtrl() : style(&StyleDefault()) { Transparent(); }

ProgressCtrl& ProgressCtrl::SetStyle(const Style* s) {
    style = s ? s : &StyleDefault();
    Refresh();
    return *this;
}

int ProgressCtrl::BlockWidth(int cx, int pos, int total) {
    double t = total ? total : 1;
    double width = double(cx) * pos / t;  // in floating point: cx * pos overflows an int
    return int(std::clamp(width, 0.0, double(std::max(cx, 0))));
}

void ProgressCtrl::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    kit::ChPaint(w, kit::Rect(sz), style->bg);
    int cx = BlockWidth(sz.cx, pos, total);
    if (cx > 0) kit::ChPaint(w, kit::Rect(0, 0, cx, sz.cy), style->block);
}

}  // namespace ctrls
