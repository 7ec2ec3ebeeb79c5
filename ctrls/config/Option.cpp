#include "ctrls/config/Option.h"
#include <cstdlib>
#include "kit/ctrl/CtrlFrame.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/draw/ImageDraw.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace ctrls {

namespace {

enum class Mark { NONE, CHECK, DASH, DOT };

// A 13 x 13 box or circle in visual state vs with its mark.
kit::Image StandardImage(bool round, Mark mark, int vs) {
    using namespace kit;
    const int n = 13;
    ImageDraw iw(Size(n, n));
    Color edge = vs == 3 ? SColorDisabled() : vs == 1 ? SColorHighlight() : SColorShadow();
    Color paper = vs >= 2 ? SColorFace() : SColorPaper();
    Color ink = vs == 3 ? SColorDisabled() : SColorText();
    if (round) {
        iw.DrawEllipse(RectC(0, 0, n, n), paper, 1, edge);
        if (mark == Mark::DOT) iw.DrawEllipse(RectC(4, 4, 5, 5), ink);
    } else {
        iw.DrawRect(0, 0, n, n, edge);
        iw.DrawRect(1, 1, n - 2, n - 2, paper);
        if (mark == Mark::CHECK) {
            iw.DrawLine(3, 6, 5, 9, 2, ink);
            iw.DrawLine(5, 9, 10, 3, 2, ink);
        } else if (mark == Mark::DASH) {
            iw.DrawRect(3, 5, 7, 3, ink);
        }
    }
    return iw;
}

void InitOptionStyle(Option::Style& s) {
    for (int i = 0; i < 4; ++i) {
        s.unselected[i] = StandardImage(false, Mark::NONE, i);
        s.selected[i] = StandardImage(false, Mark::CHECK, i);
        s.complex[i] = StandardImage(false, Mark::DASH, i);
        s.switch0[i] = StandardImage(true, Mark::NONE, i);
        s.switch1[i] = StandardImage(true, Mark::DOT, i);
    }
    s.text = TextStyle::StyleDefault();
}

}  // namespace

const Option::Style& Option::StyleDefault() { return kit::ChStyleInstance<Style, InitOptionStyle>(); }

Option::Option() : style(&StyleDefault()) {}

void Option::SetStyle(const Style* s) {
    style = s ? s : &StyleDefault();
    Refresh();
}

const kit::Image* Option::Group() const {
    const Style& s = *style;
    if (switchimage) return !kit::IsNull(value) && value != 0 ? s.switch1 : s.switch0;
    if (kit::IsNull(value) && (threestate || !notnull)) return s.complex;
    return value == 1 ? s.selected : s.unselected;
}

kit::Size Option::GetMinSize() const {
    kit::Size isz = style->unselected[0].GetSize();
    kit::Size tsz = kit::GetSmartTextSize(label, kit::StdFont());
    kit::Size sz(isz.cx + tsz.cx + 4, std::max(isz.cy, kit::StdFont().GetCy()) + 2);
    for (int i = 0; i < GetFrameCount(); ++i) GetFrame(i).FrameAddSize(sz);
    return sz;
}

void Option::RefreshPush() { Refresh(0, 0, style->selected[0].GetWidth(), GetSize().cy); }

void Option::Paint(kit::Draw& w) {
    const Style& s = *style;
    kit::Size sz = GetSize();
    if (!IsTransparent()) w.DrawRect(sz, kit::SColorFace());
    kit::Size isz = s.selected[0].GetSize();
    kit::Size tsz = kit::GetSmartTextSize(label, font);
    int ty = std::abs(sz.cy - tsz.cy) / 2;
    int iy = std::abs(sz.cy - isz.cy) / 2;
    if (isz.cx == 16) ++ty;
    bool disabled = !IsShowEnabled();
    int vs = disabled ? 3 : IsPush() ? 2 : HasMouse() ? 1 : 0;
    w.DrawImage(0, iy, Group()[vs]);
    kit::Color ink = disabled || IsReadOnly() ? s.text.disabled : s.text.normal;
    kit::DrawSmartText(w, isz.cx + 4, ty, sz.cx - isz.cx - 4, label, font, ink, accesskey);
    if (HasFocus()) {
        w.Clip(kit::Rect(sz));
        kit::DrawFocus(w, isz.cx + 2, ty - 1, tsz.cx + 3, tsz.cy + 2, ink);
        w.End();
    }
}

}  // namespace ctrls
