/*
 * Lays out and paints push buttons inside a field or, in frame mode, beside the content of another
 * control, and turns mouse input into pushes. GetButtonRect supplies the geometry for both
 * painting and hit testing, so a button is pushed exactly where it is drawn. The mouse handlers
 * record the hot and the pushed button as indices; Paint turns these into state numbers that
 * select entries of the style's looks. MultiButtonFrame cuts a strip for the buttons out of its
 * owner's area and paints the edge around the whole.
 */
#include "kit/ctrls/MultiButton.h"
#include "kit/ctrls/Looks.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"

namespace kit {

namespace {
// Entry i belongs to the state that GetButtonState numbers i. Entry 1 gets the light face, entry 2
// the dark one, and entry 3 keeps the normal face but greys the edge and the ink.
void InitMultiButton(MultiButton::Style& s) {
    for (int i = 0; i < 4; ++i) {
        s.edge[i] = BorderLook(i == 3 ? SColorDisabled() : SColorShadow());
        Color b = i == 1 ? SColorLight() : i == 2 ? SColorShadow() : SColorFace();
        s.look[i] = s.left[i] = s.lmiddle[i] = s.right[i] = s.rmiddle[i] = s.simple[i] = s.trivial[i] = b;
        s.monocolor[i] = i == 3 ? SColorDisabled() : SColorText();
    }
    s.activeedge = false;
    s.border = s.trivialborder = 1;
    s.text = SColorText();
    s.paper = SColorPaper();
    s.pressoffset = Point(0, 0);
    s.sep1 = SColorShadow();
    s.sep2 = SColorLight();
    s.sepm = 2;
    s.stdwidth = 17;
    s.trivialsep = false;
    s.usetrivial = false;
    s.margin = Rect(3, 2, 3, 2);
    s.overpaint = s.loff = s.roff = 0;
}
void InitMultiButtonFrame(MultiButton::Style& s) {
    InitMultiButton(s);
    s.usetrivial = true;
}
}  // namespace

const MultiButton::Style& MultiButton::StyleDefault() { return ChStyleInstance<Style, InitMultiButton>(); }
const MultiButton::Style& MultiButton::StyleFrame() { return ChStyleInstance<Style, InitMultiButtonFrame>(); }

MultiButton::MultiButton() : style(&StyleDefault()) { NoWantFocus(); }

MultiButton& MultiButton::SetStyle(const Style& s) {
    // The style is kept and compared by address: it has to outlive the control, and passing the
    // same object again after editing it does not repaint.
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

MultiButton::SubButton& MultiButton::AddButton() {
    // The returned reference points into the vector, so another AddButton may invalidate it;
    // finish with one button before adding the next.
    buttons.emplace_back();
    Refresh();
    return buttons.back();
}

// A button whose cx is 0 takes stdwidth. The border, loff and roff are not part of the sum.
int MultiButton::GetButtonsWidth() const {
    int cx = 0;
    for (const SubButton& b : buttons) cx += b.cx ? b.cx : style->stdwidth;
    return cx;
}

// Each button takes its width from what earlier ones left on its side. With the default style and
// a field 100 wide, two right buttons of 17 get 82 to 99 and then 65 to 82. An index that matches
// no button gives an empty Rect.
Rect MultiButton::GetButtonRect(int i) const {
    Size sz = GetSize();
    int border = frame ? 0 : style->border;
    int l = border + style->loff, r = sz.cx - border - style->roff;
    for (int j = 0; j < GetButtonCount(); ++j) {
        int cx = buttons[j].cx ? buttons[j].cx : style->stdwidth;
        Rect b = buttons[j].left ? Rect(l, border, l + cx, sz.cy - border) : Rect(r - cx, border, r, sz.cy - border);
        if (buttons[j].left) l += cx;
        else r -= cx;
        if (j == i) return b;
    }
    return Rect();
}

int MultiButton::ButtonAt(Point p) const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetButtonRect(i).Contains(p)) return i;
    return -1;
}

int MultiButton::GetButtonState(int i) const {
    // The order decides: disabled hides pressed, and pressed hides hot.
    if (!IsShowEnabled() || !buttons[i].enabled) return 3;
    if (i == pushed) return 2;
    return i == hot ? 1 : 0;
}

int MultiButton::MainState() const {
    if (!IsShowEnabled()) return 3;
    // One pressed button puts the whole field into the pressed look.
    if (pushed >= 0) return 2;
    return HasMouse() ? 1 : 0;
}

const Value& MultiButton::ButtonLook(int i, int st) const {
    const Style& s = *style;
    if (frame && s.usetrivial) return s.trivial[st];
    int nleft = 0, nright = 0;
    for (const SubButton& b : buttons) (b.left ? nleft : nright)++;
    if (GetButtonCount() == 1) return s.simple[st];
    // Buttons are numbered from the outside in on each side.
    int k = 0;
    // Counts the earlier buttons on the same side; 0 means the outermost. For buttons added as
    // right, right, left the looks are right, rmiddle, left.
    for (int j = 0; j < i; ++j) k += buttons[j].left == buttons[i].left;
    if (buttons[i].left) return k == 0 ? s.left[st] : s.lmiddle[st];
    return k == 0 ? s.right[st] : s.rmiddle[st];
}

void MultiButton::Paint(Draw& w) {
    const Style& s = *style;
    Size sz = GetSize();
    int ms = MainState();
    if (!frame) {
        ChPaint(w, Rect(sz), s.look[ms]);
        Rect text(sz);
        text.Deflate(s.margin);
        for (int i = 0; i < GetButtonCount(); ++i) {
            Rect b = GetButtonRect(i);
            // The text area shrinks to the innermost button on each side, keeping the margin as a
            // gap. A right button starting at 80 with a right margin of 2 ends the text at 78.
            if (buttons[i].left) text.left = std::max(text.left, b.right + s.margin.left);
            else text.right = std::min(text.right, b.left - s.margin.right);
        }
        if (!IsNull(s.paper) && ms != 3) w.DrawRect(text, s.paper);   // the field inside the margins
        if (!value.IsVoid()) {
            String t = value.ToString();
            w.DrawText(text.left, text.top + (text.Height() - StdFont().GetCy()) / 2, t, StdFont(),
                       ms == 3 ? SColorDisabled() : s.text);
        }
    }
    for (int i = 0; i < GetButtonCount(); ++i) {
        const SubButton& b = buttons[i];
        Rect r = GetButtonRect(i);
        int st = GetButtonState(i);
        ChPaint(w, r, ButtonLook(i, st));
        if (!frame || s.trivialsep || !s.usetrivial) {
            // The separator is two one-pixel lines on the button's inner edge. On both sides sep1
            // ends up left of sep2, so x and the neighbouring column swap looks with the side.
            int x = b.left ? r.right - 1 : r.left;
            ChPaint(w, x, r.top + s.sepm, 1, r.Height() - 2 * s.sepm, b.left ? s.sep2 : s.sep1);
            ChPaint(w, b.left ? x - 1 : x + 1, r.top + s.sepm, 1, r.Height() - 2 * s.sepm, b.left ? s.sep1 : s.sep2);
        }
        Size isz = b.img.GetSize();
        Point o(r.left + (r.Width() - isz.cx) / 2, r.top + (r.Height() - isz.cy) / 2);
        if (st == 2) o += s.pressoffset;
        if (b.mono) w.DrawImage(o.x, o.y, b.img, s.monocolor[st]);
        else if (!b.img.IsEmpty()) w.DrawImage(o.x, o.y, b.img);
        if (!b.label.IsEmpty()) {
            Size t = GetTextSize(b.label, StdFont());
            w.DrawText(r.left + (r.Width() - t.cx) / 2, r.top + (r.Height() - t.cy) / 2, b.label, StdFont(), s.monocolor[st]);
        }
    }
}

void MultiButton::LeftDown(Point p, dword) {
    if (!IsEnabled()) return;
    int i = ButtonAt(p);
    // A press on a disabled button stops here, so it does not count as a click on the main area.
    if (i >= 0 && !buttons[i].enabled) return;
    pushed = i;
    if (i < 0) {
        WhenClick();
        return;
    }
    SetCapture();
    Refresh();
}

void MultiButton::LeftUp(Point p, dword) {
    // The state is reset before the callback runs, so the callback already sees a released
    // control. The index has to be saved first.
    int i = pushed;
    pushed = -1;
    ReleaseCapture();
    Refresh();
    if (i >= 0 && ButtonAt(p) == i) {
        // A copy is called because the callback may add buttons, which can move the SubButton that
        // holds the original.
        Callback cb = buttons[i].WhenPush;
        cb();
    }
}

void MultiButton::MouseMove(Point p, dword) {
    int h = ButtonAt(p);
    // Repaints and changes the tip only when the pointer crosses into another button or out of all
    // of them.
    if (h != hot) {
        hot = h;
        Tip(h >= 0 ? buttons[h].tip : String());
        Refresh();
    }
}

void MultiButton::MouseLeave() {
    hot = -1;
    Refresh();
}

void MultiButton::CancelMode() { pushed = hot = -1; }

// ---------------- MultiButtonFrame ----------------

MultiButtonFrame::MultiButtonFrame() : style(&MultiButton::StyleFrame()) {
    buttons.FrameMode().SetStyle(*style);
}

void MultiButtonFrame::FrameAdd(Ctrl& parent) {
    owner = &parent;
    parent.AddFrameChild(buttons);
}

void MultiButtonFrame::FrameRemove() {
    owner = nullptr;
    buttons.Remove();
}

// Takes the edge and then the strip of buttons off r, leaving the rest to the owner. The margins
// come from edge[0] in each state, so the content does not shift when the state changes.
// FrameAddSize has to add the same amounts.
void MultiButtonFrame::FrameLayout(Rect& r) {
    Rect m = ChMargins(style->edge[0]);
    r.Deflate(m);
    int cx = buttons.GetButtonsWidth();
    buttons.SetRect(r.right - cx, r.top, cx, r.Height());
    r.right -= cx;
}

void MultiButtonFrame::FrameAddSize(Size& sz) {
    Rect m = ChMargins(style->edge[0]);
    sz.cx += m.left + m.right + buttons.GetButtonsWidth();
    sz.cy += m.top + m.bottom;
}

void MultiButtonFrame::FramePaint(Draw& w, const Rect& r) {
    // Focus outranks the mouse. Without activeedge only states 0 and 3 occur, and a frame with no
    // owner paints as disabled.
    int st = !owner || !owner->IsShowEnabled() ? 3
             : style->activeedge && owner->HasFocusDeep() ? 2
             : style->activeedge && (owner->HasMouseDeep() || buttons.HasMouse()) ? 1 : 0;
    ChPaintEdge(w, r, style->edge[st]);
}

}  // namespace kit
