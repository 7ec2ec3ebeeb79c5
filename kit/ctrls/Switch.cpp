/*
 * Shows a column or a row of labelled radio marks, of which at most one is chosen. The cases sit
 * in one vector, and index, hot and pushed are positions in it, with -1 for none. CaseRect works
 * out the geometry from the current size, and painting and hit testing both use it, so a click
 * lands on the case that is seen there. The mouse and key handlers call Action after SetIndex when
 * the user changes the choice, while SetIndex and SetData called from code do not.
 */
#include "kit/ctrls/Switch.h"
#include "kit/draw/Draw.h"
#include "kit/draw/ImageDraw.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace kit {

namespace {
// A round radio mark of the standard look: a ring filled with paper, with a dot when chosen.
// State 1 is hot (the ring in the highlight colour), 2 pushed, 3 disabled.
Image RadioMark(int state, bool chosen) {
    ImageDraw w(13, 13);
    Color ring = state == 1 ? SColorHighlight() : state == 3 ? SColorDisabled() : SColorShadow();
    Color fill = state == 2 || state == 3 ? SColorFace() : SColorPaper();
    w.DrawEllipse(Rect(0, 0, 13, 13), fill, 1, ring);
    // The dot is centred: 4 pixels, 5 for the dot and 4 again make up the 13 of the mark.
    if (chosen) w.DrawEllipse(RectC(4, 4, 5, 5), state == 3 ? SColorDisabled() : SColorText());
    return w;
}

// The array index is the number CaseState returns, so the order of states must stay the same in
// both places.
void InitSwitch(Switch::Style& s) {
    for (int i = 0; i < 4; ++i) {
        s.unpressed[i] = RadioMark(i, false);
        s.pressed[i] = RadioMark(i, true);
    }
    s.bg = Null;
    s.linecy = GetStdFontCy() + 4;
}
}  // namespace

const Switch::Style& Switch::StyleDefault() { return ChStyleInstance<Style, InitSwitch>(); }

Switch::Switch() : style(&StyleDefault()), font(StdFont()) {
    Transparent();
    WantFocus();
}

// Only the address is kept, so the record must outlive the control. Passing the same record again
// does nothing, even if its content has changed.
Switch& Switch::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

Switch& Switch::Reset() {
    cases.clear();
    index = hot = pushed = -1;
    Refresh();
    return *this;
}

Switch& Switch::Add(const Value& value, const String& label) {
    Case c;
    c.value = value;
    c.label = ExtractAccessKey(label, c.accesskey);
    cases.push_back(c);
    Refresh();
    return *this;
}

// The text "a\nb" gives case 0 "a" and case 1 "b". An empty text still gives one case with an
// empty label, and a newline at the end adds an empty case.
Switch& Switch::SetLabel(const String& lines) {
    Reset();
    int n = 0;
    const std::string& s = lines;
    size_t start = 0;
    for (;;) {
        size_t e = s.find('\n', start);
        Add(n++, String(s.substr(start, e == std::string::npos ? std::string::npos : e - start)));
        if (e == std::string::npos) break;
        start = e + 1;
    }
    return *this;
}

// An index out of range clears the choice; it is not moved to the nearest case.
Switch& Switch::SetIndex(int i) {
    if (i < -1 || i >= GetCount()) i = -1;
    if (i != index) {
        index = i;
        Refresh();
    }
    return *this;
}

// The first case with an equal value wins when values repeat, and a value found nowhere clears the
// choice.
void Switch::SetData(const Value& v) {
    for (int i = 0; i < GetCount(); ++i)
        if (cases[i].value == v) {
            SetIndex(i);
            return;
        }
    SetIndex(-1);
}

Value Switch::GetData() const { return index >= 0 ? cases[index].value : Value(); }

int Switch::LineCy() const { return std::max(style->linecy, font.GetCy()); }

// With a line height of 20 and three cases, a control 39 high shows a row and one 40 high a
// column.
bool Switch::IsHorz() const { return GetSize().cy < 2 * LineCy() && GetCount() > 1; }

Rect Switch::CaseRect(int i) const {
    Size sz = GetSize();
    if (IsHorz()) {
        // The division drops the remainder: three cases in a width of 100 get 33 each, and the
        // last pixel column belongs to none.
        int w = sz.cx / std::max(1, GetCount());
        return RectC(i * w, 0, w, sz.cy);
    }
    return RectC(0, i * LineCy(), sz.cx, LineCy());
}

int Switch::CaseAt(Point p) const {
    for (int i = 0; i < GetCount(); ++i)
        if (CaseRect(i).Contains(p)) return i;
    return -1;
}

// Disabled goes before pushed and pushed before hot, so a pressed case keeps its pushed mark while
// the pointer is over it.
int Switch::CaseState(int i) const {
    if (!IsShowEnabled()) return 3;
    if (i == pushed) return 2;
    return i == hot ? 1 : 0;
}

Size Switch::GetStdSize() const {
    int cx = 0;
    for (const Case& c : cases) cx = std::max(cx, GetSmartTextSize(c.label, font).cx);
    return Size(style->unpressed[0].GetSize().cx + 4 + cx, LineCy() * GetCount());
}

void Switch::Paint(Draw& w) {
    const Style& s = *style;
    if (!IsNull(s.bg)) w.DrawRect(GetSize(), s.bg);
    Color ink = IsShowEnabled() ? SColorText() : SColorDisabled();
    for (int i = 0; i < GetCount(); ++i) {
        Rect r = CaseRect(i);
        int st = CaseState(i);
        const Image& m = i == index ? s.pressed[st] : s.unpressed[st];
        Size isz = m.GetSize();
        w.DrawImage(r.left, r.top + (r.Height() - isz.cy) / 2, m);
        int x = r.left + isz.cx + 4;
        Size t = GetSmartTextSize(cases[i].label, font);
        DrawSmartText(w, x, r.top + (r.Height() - t.cy) / 2, r.right - x, cases[i].label, font, ink, cases[i].accesskey);
        // When nothing is chosen, the focus frame goes to case 0.
        if (HasFocus() && i == std::max(index, 0)) DrawFocus(w, RectC(x - 1, r.top, t.cx + 2, r.Height()), ink);
    }
}

void Switch::LeftDown(Point p, dword) {
    if (!IsEnabled() || IsReadOnly()) return;
    if (IsWantFocus()) SetFocus();
    pushed = CaseAt(p);
    Refresh();
}

void Switch::LeftUp(Point p, dword) {
    int i = pushed;
    // pushed is cleared before Action runs, so the callback finds no case still pressed. Releasing
    // over another case, or over the one already chosen, changes nothing.
    pushed = -1;
    Refresh();
    if (i >= 0 && i == CaseAt(p) && i != index) {
        SetIndex(i);
        Action();
    }
}

void Switch::MouseMove(Point p, dword) {
    int h = CaseAt(p);
    if (h != hot) {
        hot = h;
        Refresh();
    }
}

void Switch::MouseLeave() {
    hot = -1;
    Refresh();
}

bool Switch::Key(dword key, int) {
    if (!IsEnabled() || !GetCount()) return false;
    int d = key == K_DOWN || key == K_RIGHT ? 1 : key == K_UP || key == K_LEFT ? -1 : 0;
    if (!d) return false;
    // With no choice, index is -1 and either direction ends at case 0. The count was tested above
    // because clamp needs an upper bound that is not below the lower one. At either end the key is
    // still consumed, without an Action.
    int i = std::clamp(index + d, 0, GetCount() - 1);
    if (i != index) {
        SetIndex(i);
        Action();
    }
    return true;
}

}  // namespace kit
