#include "kit/ctrls/ScrollBar.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"

namespace kit {

namespace {
void InitScrollBar(ScrollBar::Style& s) {
    s.barsize = 17;
    s.arrowsize = 17;
    s.thumbmin = 16;
    s.overthumb = 0;
    s.through = false;
    for (int i = 0; i < 4; ++i) {
        Color track = i == 2 ? SColorShadow() : SColorLtFace();
        Color thumb = i == 1 ? SColorLight() : i == 2 ? SColorShadow() : SColorFace();
        s.vupper[i] = s.vlower[i] = s.hupper[i] = s.hlower[i] = track;
        s.vthumb[i] = s.hthumb[i] = thumb;
    }
    const Button::Style& b = Button::StyleScroll();
    for (Button::Style* a : {&s.up, &s.down, &s.left, &s.right, &s.up2, &s.down2, &s.left2, &s.right2}) {
        *a = b;
        a->status = 0;
        a->registered = 0;
        a->standard = nullptr;
    }
    s.isup2 = s.isdown2 = s.isleft2 = s.isright2 = false;
}
}  // namespace

const ScrollBar::Style& ScrollBar::StyleDefault() { return ChStyleInstance<Style, InitScrollBar>(); }

ScrollBar::ScrollBar() : style(&StyleDefault()) { NoWantFocus(); }

// A bar dying before the control it frames takes itself out of that control's frames.
ScrollBar::~ScrollBar() {
    if (frame_parent) frame_parent->RemoveFrame(*this);
}

ScrollBar& ScrollBar::SetStyle(const Style& s) {
    if (style == &s) return *this;
    style = &s;
    RefreshFrame();
    Refresh();
    if (frame_parent) frame_parent->SyncLayout();
    return *this;
}

ScrollBar& ScrollBar::Horz(bool b) {
    horz = b;
    horz_set = true;
    Refresh();
    return *this;
}

ScrollBar& ScrollBar::AutoHide(bool b) {
    autohide = b;
    SyncShown();
    return *this;
}

Size ScrollBar::GetStdSize() const {
    return horz ? Size(4 * style->barsize, style->barsize) : Size(style->barsize, 4 * style->barsize);
}

void ScrollBar::SyncShown() {
    bool show = !autohide || IsScrollable();
    if (show == IsShown()) return;
    Show(show);
    if (frame_parent) frame_parent->SyncLayout();
}

void ScrollBar::Set(int p, int pg, int t) {
    page = std::max(0, pg);
    total = std::max(0, t);
    if (autohide) SyncShown();  // without auto-hiding the bar stays as its owner left it
    if (!Set(p)) Refresh();
}

bool ScrollBar::Set(int p) {
    p = std::clamp(p, 0, GetMax());
    if (p == pos) return false;
    pos = p;
    Refresh();
    Scroll();
    return true;
}

ScrollBar& ScrollBar::SetTotal(int t) { Set(pos, page, t); return *this; }
ScrollBar& ScrollBar::SetPage(int p) { Set(pos, p, total); return *this; }

void ScrollBar::Scroll() {
    Ref self(this);
    WhenScroll();
    if (self) Action();
}

void ScrollBar::ScrollInto(int p, int n) {
    if (p < pos) Set(p);
    else if (p + n > pos + page) Set(std::min(p, p + n - page));
}

bool ScrollBar::VertKey(dword key) {
    switch (key) {
    case K_UP: PrevLine(); return true;
    case K_DOWN: NextLine(); return true;
    case K_PAGEUP: PrevPage(); return true;
    case K_PAGEDOWN: NextPage(); return true;
    case K_CTRL | K_HOME: case K_HOME: Set(0); return true;
    case K_CTRL | K_END: case K_END: Set(GetMax()); return true;
    }
    return false;
}

bool ScrollBar::HorzKey(dword key) {
    switch (key) {
    case K_LEFT: PrevLine(); return true;
    case K_RIGHT: NextLine(); return true;
    }
    return false;
}

// --- geometry ---

int ScrollBar::Len() const { Size sz = GetSize(); return horz ? sz.cx : sz.cy; }
int ScrollBar::Across() const { Size sz = GetSize(); return horz ? sz.cy : sz.cx; }

Rect ScrollBar::Along(int a, int b) const {
    return horz ? Rect(a, 0, b, Across()) : Rect(0, a, Across(), b);
}

Rect ScrollBar::GetPartRect(int part) const {
    const Style& s = *style;
    int len = Len();
    int arrow = std::min(s.arrowsize, len / 2);
    bool prev2 = horz ? s.isleft2 : s.isup2;
    bool next2 = horz ? s.isright2 : s.isdown2;
    int a0 = arrow;                                     // track start
    int a1 = len - arrow - (prev2 ? arrow : 0) - (next2 ? arrow : 0);  // track end
    a1 = std::max(a0, a1);
    int tlen = a1 - a0;
    int thumb = total > 0 && page > 0 ? std::max(std::min(s.thumbmin, tlen), int(int64(tlen) * page / total)) : tlen;
    thumb = std::min(thumb, tlen);
    int tpos = GetMax() > 0 ? a0 + int(int64(tlen - thumb) * pos / GetMax()) : a0;
    switch (part) {
    case PREV: return Along(0, arrow);
    case PREV2: return prev2 ? Along(a1, a1 + arrow) : Rect();
    case UPPER: return Along(a0, tpos);
    case THUMB: return IsScrollable() ? Along(tpos - s.overthumb, tpos + thumb + s.overthumb) : Rect();
    case LOWER: return Along(tpos + thumb, a1);
    case NEXT2: return next2 ? Along(len - 2 * arrow, len - arrow) : Rect();
    case NEXT: return Along(len - arrow, len);
    }
    return Rect();
}

int ScrollBar::PartAt(Point p) const {
    for (int part : {THUMB, PREV, PREV2, NEXT2, NEXT, UPPER, LOWER})
        if (GetPartRect(part).Contains(p)) return part;
    return NONE;
}

int ScrollBar::GetPartState(int part) const {
    if (!IsShowEnabled() || !IsScrollable()) return 3;
    if (part == pushed) return 2;
    return part == hot && pushed == NONE ? 1 : 0;
}

const Button::Style& ScrollBar::ArrowStyle(int part) const {
    const Style& s = *style;
    switch (part) {
    case PREV: return horz ? s.left : s.up;
    case PREV2: return horz ? s.left2 : s.up2;
    case NEXT2: return horz ? s.right2 : s.down2;
    default: return horz ? s.right : s.down;
    }
}

// Without Horz or Vert the bar lies along its longer side.
void ScrollBar::Layout() {
    if (!horz_set) horz = GetSize().cx > GetSize().cy;
}

void ScrollBar::Paint(Draw& w) {
    const Style& s = *style;
    const Value* upper = horz ? s.hupper : s.vupper;
    const Value* lower = horz ? s.hlower : s.vlower;
    const Value* thumb = horz ? s.hthumb : s.vthumb;
    Rect up = GetPartRect(UPPER), lo = GetPartRect(LOWER);
    if (s.through) {
        ChPaint(w, up | lo, upper[GetPartState(UPPER)]);
    } else {
        ChPaint(w, up, upper[GetPartState(UPPER)]);
        ChPaint(w, lo, lower[GetPartState(LOWER)]);
    }
    if (IsScrollable()) ChPaint(w, GetPartRect(THUMB), thumb[GetPartState(THUMB)]);
    for (int part : {PREV, PREV2, NEXT2, NEXT}) {
        Rect r = GetPartRect(part);
        if (!r.IsEmpty()) ChPaint(w, r, ArrowStyle(part).look[GetPartState(part)]);
    }
}

// --- input ---

void ScrollBar::LeftDown(Point p, dword) {
    if (!IsEnabled() || !IsScrollable()) return;
    pushed = PartAt(p);
    Rect t = GetPartRect(THUMB);
    drag_offset = horz ? p.x - t.left : p.y - t.top;
    switch (pushed) {
    case PREV: case PREV2: PrevLine(); break;
    case NEXT: case NEXT2: NextLine(); break;
    case UPPER: PrevPage(); break;
    case LOWER: NextPage(); break;
    default: break;
    }
    SetCapture();
    Refresh();
}

void ScrollBar::Track(int along) {
    Rect up = GetPartRect(UPPER), lo = GetPartRect(LOWER), t = GetPartRect(THUMB);
    int a0 = horz ? up.left : up.top;
    int tlen = (horz ? lo.right : lo.bottom) - a0;
    int thumb = horz ? t.Width() - 2 * style->overthumb : t.Height() - 2 * style->overthumb;
    int room = tlen - thumb;
    if (room <= 0) return;
    Set(int(int64(along - drag_offset - a0 + style->overthumb) * GetMax() / room));
}

void ScrollBar::MouseMove(Point p, dword keyflags) {
    if (pushed == THUMB && (keyflags & K_MOUSELEFT)) {
        Track(horz ? p.x : p.y);
        return;
    }
    int h = PartAt(p);
    if (h != hot) {
        hot = h;
        Refresh();
    }
}

void ScrollBar::LeftUp(Point, dword) {
    pushed = NONE;
    ReleaseCapture();
    Refresh();
}

void ScrollBar::MouseLeave() {
    hot = NONE;
    Refresh();
}

void ScrollBar::CancelMode() {
    pushed = hot = NONE;
    Refresh();
}

void ScrollBar::MouseWheel(Point, int zdelta, dword) { Wheel(zdelta); }

// --- frame ---

void ScrollBar::FrameAdd(Ctrl& parent) {
    frame_parent = &parent;
    parent.AddFrameChild(*this);
}

void ScrollBar::FrameRemove() {
    frame_parent = nullptr;
    Remove();
}

void ScrollBar::FrameLayout(Rect& r) {
    int n = IsShown() ? style->barsize : 0;
    if (horz) {
        SetRect(r.left, r.bottom - n, r.Width(), n);
        r.bottom -= n;
    } else {
        SetRect(r.right - n, r.top, n, r.Height());
        r.right -= n;
    }
}

void ScrollBar::FrameAddSize(Size& sz) {
    if (!IsShown()) return;
    (horz ? sz.cy : sz.cx) += style->barsize;
}

// --- ScrollBars ---

ScrollBars::ScrollBars() {
    x.Horz();
    y.Vert();  // not guessed from its shape: in a view lower than the bar is wide it would turn
    x.WhenScroll = [this] { WhenScroll(); };
    y.WhenScroll = [this] { WhenScroll(); };
}

void ScrollBars::Set(Point pos, Size page, Size total) {
    x.Set(pos.x, page.cx, total.cx);
    y.Set(pos.y, page.cy, total.cy);
}

}  // namespace kit
