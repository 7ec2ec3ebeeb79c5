#include "kit/ctrls/SplitterFrame.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/SColor.h"

namespace kit {

namespace {
void InitSplitter(SplitterFrame::Style& s) {
    s.look[0] = SColorFace();
    s.look[1] = SColorLight();
    s.look[2] = SColorShadow();
    s.look[3] = SColorFace();
}
}  // namespace

const SplitterFrame::Style& SplitterFrame::StyleDefault() { return ChStyleInstance<Style, InitSplitter>(); }

SplitterFrame::SplitterFrame() : style(&StyleDefault()) { NoWantFocus(); }

SplitterFrame::~SplitterFrame() {
    if (parent_ctrl) parent_ctrl->RemoveFrame(*this);
}

SplitterFrame& SplitterFrame::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

SplitterFrame& SplitterFrame::Set(Ctrl& c, int sz, int t) {
    if (side && parent_ctrl) side->Remove();
    side = &c;
    size = sz;
    type = t;
    if (parent_ctrl) {
        parent_ctrl->AddFrameChild(c);
        parent_ctrl->SyncLayout();
    }
    return *this;
}

void SplitterFrame::SetSize(int n) {
    n = std::max(n, minsize);
    if (n == size) return;
    size = n;
    if (parent_ctrl) parent_ctrl->SyncLayout();
    WhenSplit();
}

void SplitterFrame::FrameAdd(Ctrl& parent) {
    parent_ctrl = &parent;
    parent.AddFrameChild(*this);
    if (side) parent.AddFrameChild(*side);
}

void SplitterFrame::FrameRemove() {
    if (side) side->Remove();
    Remove();
    parent_ctrl = nullptr;
}

void SplitterFrame::FrameLayout(Rect& r) {
    int n = std::max(0, std::min(size, (IsVert() ? r.Width() : r.Height()) - barwidth));
    Rect c = r, bar = r;
    switch (type) {
    case LEFT: c.right = r.left + n; bar.left = c.right; bar.right = bar.left + barwidth; r.left = bar.right; break;
    case RIGHT: c.left = r.right - n; bar.right = c.left; bar.left = bar.right - barwidth; r.right = bar.left; break;
    case TOP: c.bottom = r.top + n; bar.top = c.bottom; bar.bottom = bar.top + barwidth; r.top = bar.bottom; break;
    default: c.top = r.bottom - n; bar.bottom = c.top; bar.top = bar.bottom - barwidth; r.bottom = bar.top; break;
    }
    if (side) side->SetRect(c);
    SetRect(bar);
}

void SplitterFrame::FrameAddSize(Size& sz) { (IsVert() ? sz.cx : sz.cy) += size + barwidth; }

int SplitterFrame::GetState() const {
    if (!IsShowEnabled()) return 3;
    if (dragging) return 2;
    return HasMouse() ? 1 : 0;
}

void SplitterFrame::Paint(Draw& w) { ChPaint(w, Rect(Ctrl::GetSize()), style->look[GetState()]); }

void SplitterFrame::LeftDown(Point p, dword) {
    if (!IsEnabled()) return;
    dragging = true;
    Point s = p + GetScreenRect().TopLeft();
    drag_from = IsVert() ? s.x : s.y;
    size_from = size;
    SetCapture();
    Refresh();
}

void SplitterFrame::MouseMove(Point p, dword) {
    if (!dragging) return;
    Point s = p + GetScreenRect().TopLeft();
    int d = (IsVert() ? s.x : s.y) - drag_from;
    SetSize(size_from + (type == LEFT || type == TOP ? d : -d));
}

void SplitterFrame::LeftUp(Point, dword) {
    dragging = false;
    ReleaseCapture();
    Refresh();
}

Image SplitterFrame::CursorImage(Point, dword) { return IsVert() ? Image::SizeHorz() : Image::SizeVert(); }

}  // namespace kit
