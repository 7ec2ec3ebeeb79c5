/*
 * Keeps the value of a check box, steps it on each push and paints the box with its label. Pusher
 * handles mouse and keys and calls PerformAction, which changes the value before the callbacks
 * run. Painting picks a look from the value and the visual state.
 */
#include "kit/ctrls/Option.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace kit {

namespace {
void InitOption(Option::Style& s) {
    for (int i = 0; i < 4; ++i) {
        bool off = i == 3;
        s.unselected[i] = off ? SColorFace() : SColorPaper();
        s.selected[i] = off ? SColorDisabled() : SColorHighlight();
        s.complex[i] = SColorShadow();
        s.switch0[i] = s.unselected[i];
        s.switch1[i] = s.selected[i];
        s.textcolor[i] = off ? SColorDisabled() : SColorText();
    }
    s.boxsize = Size(13, 13);
    s.gap = 4;
}
}  // namespace

const Option::Style& Option::StyleDefault() { return ChStyleInstance<Style, InitOption>(); }

Option::Option() : style(&StyleDefault()) {
    Transparent();
}

Option& Option::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

// Brings v to 0, 1 or Null: Set(5) stores 1, and Null becomes 0 while notnull holds. No action is
// fired.
Option& Option::Set(int v) {
    if (IsNull(v) && notnull) v = 0;
    if (!IsNull(v)) v = v != 0;
    if (v != value) {
        value = v;
        Refresh();
    }
    return *this;
}

void Option::SetData(const Value& v) {
    if (v.IsNullInstance()) Set(Null);
    else Set(v.To<int>());
}

Value Option::GetData() const { return IsNull(value) ? Value() : Value(value); }

// A push steps 0, 1, Null and back to 0 with threestate, otherwise 0, 1, 0. The base call comes
// last so that callbacks read the new value.
void Option::PerformAction() {
    if (IsNull(value)) value = 0;
    else if (value == 1) value = threestate ? int(Null) : 0;
    else value = 1;
    Refresh();
    Pusher::PerformAction();
}

const Value& Option::BoxLook(int vs) const {
    const Style& s = *style;
    // The radio look has no third picture, so Null shows as off.
    if (switchimage) return value == 1 ? s.switch1[vs] : s.switch0[vs];
    return IsNull(value) ? s.complex[vs] : value ? s.selected[vs] : s.unselected[vs];
}

Size Option::GetStdSize() const {
    Size t = GetSmartTextSize(label, font);
    // The gap counts only when there is a label: a 13 wide box, a gap of 4 and 40 of text make 57.
    return Size(style->boxsize.cx + (t.cx ? style->gap + t.cx : 0), std::max(style->boxsize.cy, t.cy));
}

void Option::Paint(Draw& w) {
    const Style& s = *style;
    int vs = GetVisualState();
    const Value& look = BoxLook(vs);
    // An image look is drawn at its own size, and the label moves along with it.
    Size box = look.Is<Image>() ? look.To<Image>().GetSize() : s.boxsize;
    Size sz = GetSize();
    int y = (sz.cy - box.cy) / 2;
    if (look.Is<Image>()) w.DrawImage(0, y, look.To<Image>());
    else ChPaint(w, RectC(0, y, box.cx, box.cy), look);
    if (label.IsEmpty()) return;
    int x = box.cx + s.gap;
    Size t = GetSmartTextSize(label, font);
    DrawSmartText(w, x, (sz.cy - t.cy) / 2, sz.cx - x, label, font, s.textcolor[vs], accesskey);
    if (HasFocus()) DrawFocus(w, RectC(x - 1, (sz.cy - t.cy) / 2, std::min(t.cx, sz.cx - x) + 2, t.cy), s.textcolor[vs]);
}

}  // namespace kit
