/*
 * Paints and sizes a push button from a shared style record and adds role keys to what Pusher
 * does. The button holds only a pointer to the record, so a record must outlive its buttons, and a
 * refill in place shows at the next paint. Paint turns the Pusher state into an index from 0 to 3
 * that picks background, image ink and text colour alike. Sizing and painting both go through
 * ShownImage, so a role's image counts like an own one.
 */
#include "kit/ctrls/Button.h"
#include "kit/ctrls/Align.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"
#include "kit/draw/TextUtil.h"

namespace kit {

namespace {
void InitNormal(Button::Style& s) {
    Color face = SColorFace();
    s.look[0] = face;
    s.look[1] = Blend(face, SColorLight(), 128);
    s.look[2] = SColorShadow();
    s.look[3] = face;
    for (int i = 0; i < 4; ++i) {
        s.monocolor[i] = i == 3 ? SColorDisabled() : SColorText();
        s.textcolor[i] = i == 3 ? SColorDisabled() : SColorText();
    }
    s.pressoffset = Point(0, 0);
    s.focusmargin = 3;
    s.overpaint = 0;
    s.font = StdFont();
    s.transparent = false;
    s.align = ALIGN_CENTER;
    s.valign = ALIGN_CENTER;
}
void InitEdge(Button::Style& s) {
    // The shared defaults go in first; called after the override, InitNormal would put the margin
    // back to 3.
    InitNormal(s);
    s.focusmargin = 2;
}
void InitLeftEdge(Button::Style& s) {
    InitEdge(s);
}
void InitScroll(Button::Style& s) {
    InitNormal(s);
    s.focusmargin = 0;
    s.look[0] = SColorFace();
    s.look[1] = SColorLight();
    s.look[2] = SColorShadow();
}
}  // namespace

const Button::Style& Button::StyleNormal() { return ChStyleInstance<Style, InitNormal>(); }
const Button::Style& Button::StyleEdge() { return ChStyleInstance<Style, InitEdge>(); }
const Button::Style& Button::StyleLeftEdge() { return ChStyleInstance<Style, InitLeftEdge>(); }
const Button::Style& Button::StyleScroll() { return ChStyleInstance<Style, InitScroll>(); }

Button::Button() : style(&StyleNormal()) {}

Button& Button::SetStyle(const Style& s) {
    // Compares addresses, not contents: a record changed in place and set again causes no Refresh
    // here.
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

Button& Button::AutoStyle() { return NormalStyle(); }

Button& Button::SetImage(const Image& i) {
    img = i;
    monoimg = false;
    Refresh();
    return *this;
}

Button& Button::SetMonoImage(const Image& i) {
    img = i;
    monoimg = true;
    Refresh();
    return *this;
}

Button& Button::SetRole(Role r) {
    role = r;
    Refresh();
    return *this;
}

const Image& Button::ShownImage() const {
    if (!img.IsEmpty()) return img;
    switch (role) {
    case OK: return style->ok;
    case CANCEL: return style->cancel;
    case EXIT: return style->exit;
    // A NORMAL button returns its own empty image, so the reference stays valid and callers test
    // IsEmpty.
    default: return img;
    }
}

bool Button::HotKey(dword key) {
    if (IsEnabled() && IsVisible()) {
        if ((role == OK && key == K_ENTER) || ((role == CANCEL || role == EXIT) && key == K_ESCAPE)) {
            PseudoPush();
            return true;
        }
    }
    return Pusher::HotKey(key);
}

Size Button::GetStdSize() const {
    Size t = GetSmartTextSize(label, font);
    const Image& m = ShownImage();
    Size i = m.GetSize();
    // The gap of 4 counts only when both parts exist: a 40x13 text with a 16x16 image gives 40 +
    // 16 + 4 + 16 = 76 by 16 + 8 = 24.
    return Size(t.cx + i.cx + (i.cx && t.cx ? 4 : 0) + 16, std::max(t.cy, i.cy) + 8);
}

void Button::PaintLabel(Draw& w, const Rect& area, int vs) const {
    const Style& st = *style;
    const Image& m = ShownImage();
    Size isz = m.GetSize();
    Font f = font_set ? font : st.font;
    Size tsz = label.IsEmpty() ? Size(0, 0) : GetSmartTextSize(label, f);
    int gap = isz.cx && tsz.cx ? 4 : 0;
    int cx = isz.cx + gap + tsz.cx;
    int cy = std::max(isz.cy, tsz.cy);
    // Image, gap and text are aligned as one block; below, the lower of the two is centred in the
    // block's height.
    Point o(area.left + AlignOffset(st.align, area.Width(), cx), area.top + AlignOffset(st.valign, area.Height(), cy));
    if (!m.IsEmpty()) {
        int iy = o.y + (cy - isz.cy) / 2;
        if (monoimg) w.DrawImage(o.x, iy, m, st.monocolor[vs]);
        else w.DrawImage(o.x, iy, m);
    }
    if (tsz.cx)
        DrawSmartText(w, o.x + isz.cx + gap, o.y + (cy - tsz.cy) / 2, tsz.cx, label, f, st.textcolor[vs],
                      accesskey);
}

void Button::Paint(Draw& w) {
    const Style& st = *style;
    Size sz = GetSize();
    int vs = VisualState();
    Transparent(st.transparent);
    ChPaint(w, Rect(sz), st.look[vs]);
    PaintLabel(w, Rect(sz).Offseted(vs == 2 ? st.pressoffset : Point(0, 0)), vs);
    // A negative focusmargin turns the focus rectangle off, while 0 draws it along the button's
    // edge.
    if (HasFocus() && st.focusmargin >= 0) {
        Rect fr = Rect(sz).Deflated(st.focusmargin);
        if (!fr.IsEmpty()) DrawFocus(w, fr, st.textcolor[vs]);
    }
}

}  // namespace kit
