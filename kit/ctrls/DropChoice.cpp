/*
 * Implements the drop-down list: rows, scrolling, choosing and placement. Rows have one height, so
 * painting, hit testing and scrolling all convert between pixels and indexes with GetLineCy and
 * the scroll position. A choice closes the list and then reports through WhenSelect; Dismiss
 * closes it and reports through WhenCancel.
 */
#include "kit/ctrls/DropChoice.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"

namespace kit {

PopUpList::PopUpList() {
    AddFrame(sb);
    AddFrame(hsb.Horz());
    sb.AutoHide();
    hsb.AutoHide();
    sb.WhenScroll = [this] { Refresh(); };
    WantFocus();
}

// The bars leave the frames while the list is whole: removing a frame lays the list out.
PopUpList::~PopUpList() { ClearFrames(); }

int PopUpList::GetLineCy() const { return linecy > 0 ? linecy : StdFont().GetCy() + 2; }

void PopUpList::Layout() {
    sb.Set(sb.Get(), GetSize().cy, GetCount() * GetLineCy());
    sb.SetLine(GetLineCy());
}

int PopUpList::GetLineAt(Point p) const {
    // Scrolled by 30 with rows of 20, y = 15 gives 45 / 20 = row 2. The test for p.y >= 0 is
    // needed because division truncates: -5 / 20 would pass as row 0.
    int i = (p.y + sb.Get()) / GetLineCy();
    return p.y >= 0 && i >= 0 && i < GetCount() ? i : -1;
}

void PopUpList::SetCursor(int i) {
    cursor = i >= 0 && i < GetCount() ? i : -1;
    if (cursor >= 0) sb.ScrollInto(cursor * GetLineCy(), GetLineCy());
    Refresh();
}

void PopUpList::Paint(Draw& w) {
    Size sz = GetSize();
    w.DrawRect(Rect(sz), SColorPaper());
    int cy = GetLineCy();
    // Starts at the first row partly in view: scrolled by 30 with rows of 20, row 1 is drawn at y
    // = -10.
    for (int i = std::max(0, sb.Get() / cy); i < GetCount(); ++i) {
        int y = i * cy - sb.Get();
        if (y >= sz.cy) break;
        bool cur = i == cursor;
        if (display) {
            Rect r = RectC(0, y, sz.cx, cy);
            std::uint32_t style = (HasFocus() ? Display::FOCUS : 0) | (cur ? Display::CURSOR | Display::SELECT : 0);
            Color ink = cur ? SColorHighlightText() : SColorText();
            Color paper = cur ? SColorHighlight() : SColorPaper();
            display->PaintBackground(w, r, items[i], ink, paper, style);
            display->Paint(w, r, items[i], ink, paper, style);
            continue;
        }
        if (cur) w.DrawRect(0, y, sz.cx, cy, SColorHighlight());
        w.DrawText(2, y + 1, items[i].ToString(), StdFont(), cur ? SColorHighlightText() : SColorText());
    }
}

void PopUpList::MouseMove(Point p, dword) {
    int i = GetLineAt(p);
    if (i >= 0 && i != cursor) SetCursor(i);
}

void PopUpList::LeftUp(Point p, dword) {
    int i = GetLineAt(p);
    if (i < 0) return;
    // Closed first, so the callback finds the list shut and can move the focus.
    Close();
    WhenSelect(i);
}

void PopUpList::MouseWheel(Point, int zdelta, dword) { sb.Wheel(zdelta); }

bool PopUpList::Key(dword key, int) {
    switch (key) {
    case K_UP: SetCursor(std::max(0, cursor - 1)); return true;
    case K_DOWN: SetCursor(std::min(GetCount() - 1, cursor + 1)); return true;
    case K_ENTER:
        if (cursor >= 0) {
            int i = cursor;
            Close();
            WhenSelect(i);
        }
        return true;
    case K_ESCAPE: Dismiss(); return true;
    }
    return false;
}

void PopUpList::Dismiss() {
    // The guard keeps WhenCancel from following a choice, since choosing has already closed the
    // list.
    if (!IsOpen()) return;
    Close();
    WhenCancel();
}

void PopUpList::HostActivated(bool active) {
    Ctrl::HostActivated(active);
    // Posted, so the list closes after this notification has returned; if it was closed meanwhile,
    // Dismiss does nothing.
    if (!active) PostCallback([this] { Dismiss(); });
}

void PopUpList::PopUpUnder(Ctrl* owner, const Rect& r, int lines) {
    int cy = std::min(GetCount(), std::max(1, lines)) * GetLineCy() + 2;
    Rect wa = GetWorkArea();
    int y = r.bottom;
    // Goes above only if it overflows below and fits above; when neither side has room it stays
    // below.
    if (!wa.IsEmpty() && y + cy > wa.bottom && r.top - cy >= wa.top) y = r.top - cy;
    SetRect(r.left, y, r.Width(), cy);
    PopUp(owner, true, true, false, true);
    SetFocus();
    Layout();
}

}  // namespace kit
