#include "kit/ctrl/Ctrl.h"
#include <algorithm>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/CtrlFrame.h"
#include "kit/ctrl/CtrlInternal.h"
#include "kit/native/WindowTypes.h"
#include "kit/host/HostWindow.h"

namespace kit {

Ctrl* Ctrl::focus_ctrl;
Ctrl* Ctrl::capture_ctrl;
Ctrl* Ctrl::mouse_ctrl;

namespace {
std::vector<bool (*)(Ctrl*, int)>& StateHooks() {
    static std::vector<bool (*)(Ctrl*, int)> hooks;
    return hooks;
}
Size zoom_num(1, 1), zoom_den(1, 1);
}  // namespace

Ctrl::Ctrl() : alive(std::make_shared<bool>(true)) {
    frames.push_back({&NullFrame(), Rect()});
}

Ctrl::~Ctrl() {
    inbox.reset();  // no message reaches a control being destroyed
    StateH(DESTROY);
    if (host) CloseHost();  // while references still see the control alive
    *alive = false;
    while (first_child) RemoveChild(first_child);
    if (parent) parent->RemoveChild(this);
    DetachFromStatics();
    for (auto& f : frames) f.frame->FrameRemove();
    kit::KillTimeCallbacks(this, reinterpret_cast<char*>(this) + sizeof(Ctrl));
}

static void* TimeKey(const Ctrl* c, int id) {
    return const_cast<char*>(reinterpret_cast<const char*>(c)) + (unsigned(id) % sizeof(Ctrl));
}

void Ctrl::SetTimeCallback(int delay_ms, Callback cb, int id) { kit::SetTimeCallback(delay_ms, std::move(cb), TimeKey(this, id)); }
void Ctrl::KillTimeCallback(int id) { kit::KillTimeCallback(TimeKey(this, id)); }
void Ctrl::KillSetTimeCallback(int delay_ms, Callback cb, int id) {
    kit::KillSetTimeCallback(delay_ms, std::move(cb), TimeKey(this, id));
}
bool Ctrl::ExistsTimeCallback(int id) const { return kit::ExistsTimeCallback(TimeKey(this, id)); }
void Ctrl::PostCallback(Callback cb, int id) { kit::PostCallback(std::move(cb), TimeKey(this, id)); }

void Ctrl::DetachFromStatics() {
    if (focus_ctrl == this) focus_ctrl = nullptr;
    if (capture_ctrl == this) capture_ctrl = nullptr;
    if (mouse_ctrl == this) mouse_ctrl = nullptr;
    internal::ForgetCtrl(this);
}

// --- virtual defaults ---

void Ctrl::Paint(Draw&) {}
void Ctrl::Layout() {}
void Ctrl::State(int) {}
void Ctrl::CancelMode() {}
void Ctrl::ChildAdded(Ctrl*) {}
void Ctrl::ChildRemoved(Ctrl*) {}
Size Ctrl::GetMinSize() const { return Size(0, 0); }
Size Ctrl::GetStdSize() const { return GetMinSize(); }
Size Ctrl::GetMaxSize() const { return Size(32000, 32000); }
void Ctrl::SetData(const Value&) {}
Value Ctrl::GetData() const { return Value(); }
void Ctrl::NcCreate() {}

bool Ctrl::Accept() {
    for (Ctrl* c = first_child; c; c = c->next)
        if (!c->Accept()) return false;
    return true;
}

void Ctrl::Reject() {
    for (Ctrl* c = first_child; c; c = c->next) c->Reject();
}
LRESULT Ctrl::WindowProc(UINT, WPARAM, LPARAM) { return 0; }

// --- tree ---

void Ctrl::AddChild(Ctrl* child) { AddChild(child, last_child); }

void Ctrl::AddChild(Ctrl* child, Ctrl* insert_after) {
    if (!child || child == this || child == insert_after) return;
    if (child->parent) child->parent->RemoveChild(child);
    if (child->host) child->CloseHost();
    if (insert_after && insert_after->parent != this) insert_after = last_child;
    child->parent = this;
    child->prev = insert_after;
    child->next = insert_after ? insert_after->next : first_child;
    (child->prev ? child->prev->next : first_child) = child;
    (child->next ? child->next->prev : last_child) = child;
    child->UpdateRect(true);
    child->Refresh();
    ChildAdded(child);
    if (IsOpen()) child->StateDeep(OPEN);
}

void Ctrl::AddChildBefore(Ctrl* child, Ctrl* insert_before) {
    if (!insert_before || insert_before->parent != this) return AddChild(child);
    if (!child || child == insert_before) return;
    if (child->parent) child->parent->RemoveChild(child);  // may change insert_before->prev
    AddChild(child, insert_before->prev);  // a null "after" puts it first
}

void Ctrl::RemoveChild(Ctrl* child) {
    if (!child || child->parent != this) return;
    bool was_open = child->IsOpen();
    child->Refresh();
    if (child->HasChildDeep(focus_ctrl) || child == focus_ctrl) {
        Ctrl* f = focus_ctrl;
        focus_ctrl = nullptr;
        Ref fr(f);
        f->LostFocus();
        if (fr) f->StateH(FOCUS);
    }
    if (capture_ctrl && (capture_ctrl == child || child->HasChildDeep(capture_ctrl))) capture_ctrl = nullptr;
    if (mouse_ctrl && (mouse_ctrl == child || child->HasChildDeep(mouse_ctrl))) mouse_ctrl = nullptr;
    (child->prev ? child->prev->next : first_child) = child->next;
    (child->next ? child->next->prev : last_child) = child->prev;
    child->parent = child->prev = child->next = nullptr;
    if (was_open) child->StateDeep(CLOSE);
    ChildRemoved(child);
}

void Ctrl::Remove() {
    if (parent) parent->RemoveChild(this);
    else if (host) Close();
}

int Ctrl::GetChildCount() const {
    int n = 0;
    for (Ctrl* c = first_child; c; c = c->next) ++n;
    return n;
}

int Ctrl::GetChildIndex(const Ctrl* child) const {
    int i = 0;
    for (Ctrl* c = first_child; c; c = c->next, ++i)
        if (c == child) return i;
    return -1;
}

Ctrl* Ctrl::GetIndexChild(int i) const {
    Ctrl* c = first_child;
    for (; c && i > 0; --i) c = c->next;
    return i == 0 ? c : nullptr;
}

bool Ctrl::HasChildDeep(const Ctrl* c) const {
    for (; c; c = c->parent)
        if (c->parent == this) return true;
    return false;
}

Ctrl* Ctrl::GetTopCtrl() {
    Ctrl* c = this;
    while (c->parent) c = c->parent;
    return c;
}

const Ctrl* Ctrl::GetTopCtrl() const {
    const Ctrl* c = this;
    while (c->parent) c = c->parent;
    return c;
}

Ctrl* Ctrl::GetOwner() const { return GetTopCtrl()->owner.Get(); }

Ctrl& Ctrl::AddFrameChild(Ctrl& child) {
    AddChild(&child);
    child.inframe = true;
    child.UpdateRect(true);
    return *this;
}

// --- placement ---

int Ctrl::HZoom(int cx) {
    if (cx == STDSIZE || cx == MINSIZE || cx == MAXSIZE) return cx;
    return int(int64(cx) * zoom_num.cx / zoom_den.cx);
}

int Ctrl::VZoom(int cy) {
    if (cy == STDSIZE || cy == MINSIZE || cy == MAXSIZE) return cy;
    return int(int64(cy) * zoom_num.cy / zoom_den.cy);
}

void Ctrl::SetLayoutZoom(Size numerator, Size denominator) {
    if (denominator.cx > 0 && denominator.cy > 0) {
        zoom_num = numerator;
        zoom_den = denominator;
    }
}

void Ctrl::ResolveLogc(Logc pos, int n, int std_size, int& low, int& high) {
    int a = pos.GetA();
    int b = pos.GetB();
    switch (pos.GetAlign()) {
    case LEFT:
        low = a;
        high = a + (b == STDSIZE || b == MINSIZE || b == MAXSIZE ? std_size : b);
        break;
    case RIGHT:
        high = n - a;
        low = high - (b == STDSIZE || b == MINSIZE || b == MAXSIZE ? std_size : b);
        break;
    case SIZE:
        low = a;
        high = n - b;
        break;
    default: {  // CENTER
        int size = b == STDSIZE || b == MINSIZE || b == MAXSIZE ? std_size : b;
        low = (n - size) / 2 + a;
        high = low + size;
        break;
    }
    }
}

Rect Ctrl::CalcRect(const Rect& parent_view, const Rect& parent_rect) const {
    Rect area = inframe ? Rect(parent_rect.GetSize()) : Rect(parent_view.GetSize());
    // Only the special sizes ask the control: a standard size may cost, or place the control.
    auto std_for = [this](int b, bool horz) {
        if (b != STDSIZE && b != MINSIZE && b != MAXSIZE) return 0;
        Size s = b == MINSIZE ? GetMinSize() : b == MAXSIZE ? GetMaxSize() : GetStdSize();
        return horz ? s.cx : s.cy;
    };
    Rect r;
    ResolveLogc(pos.x, area.Width(), std_for(pos.x.GetB(), true), r.left, r.right);
    ResolveLogc(pos.y, area.Height(), std_for(pos.y.GetB(), false), r.top, r.bottom);
    return r;
}

Ctrl& Ctrl::SetPos(LogPos p, bool inframe_) {
    pos = p;
    inframe = inframe_;
    UpdateRect();
    return *this;
}

Ctrl& Ctrl::SetPosX(Logc x) { pos.x = x; UpdateRect(); return *this; }
Ctrl& Ctrl::SetPosY(Logc y) { pos.y = y; UpdateRect(); return *this; }

Ctrl& Ctrl::SetRect(const Rect& r) {
    pos = LogPos(PosLeft(r.left, r.Width()), PosTop(r.top, r.Height()));
    UpdateRect();
    return *this;
}

Ctrl& Ctrl::SetRectX(int x, int cx) { return SetPosX(PosLeft(x, cx)); }
Ctrl& Ctrl::SetRectY(int y, int cy) { return SetPosY(PosTop(y, cy)); }

Rect Ctrl::GetView() const {
    return frames.empty() ? Rect(rect.GetSize()) : frames.back().view;
}

void Ctrl::UpdateRect(bool force_layout) {
    Rect old = rect;
    if (parent) {
        rect = CalcRect(parent->GetView(), parent->rect);
    } else {
        // Top controls: LEFT/TOP numbers are screen coordinates, other alignments are
        // resolved inside the work area.
        bool absolute = pos.x.GetAlign() == LEFT && pos.y.GetAlign() == TOP;
        Rect wa = absolute ? Rect() : GetWorkArea();  // no desktop query for plain rectangles
        rect = CalcRect(wa, wa);
        if (pos.x.GetAlign() != LEFT) rect.Offset(wa.left, 0);
        if (pos.y.GetAlign() != TOP) rect.Offset(0, wa.top);
    }
    if (rect == old && !force_layout) return;
    if (parent && old != rect) {
        if (inframe)
            parent->RefreshFrame(old);
        else
            parent->Refresh(old);
        Refresh();
    }
    bool own_move = host && !internal::InHostConfigure(this) && old.TopLeft() != rect.TopLeft();
    if (host && old != rect && !internal::InHostConfigure(this)) host->SetRect(rect);
    // A window the program moves lays out and hears WM_MOVE as one the desktop moves does: the
    // desktop does not report a move to the place it was asked for.
    if (old.GetSize() != rect.GetSize() || force_layout || own_move)
        SyncLayout();
    else if (IsOpen())
        internal::SyncNativeChildren(GetTopCtrl());
    Ref self(this);
    if (own_move) WindowProc(WM_MOVE, 0, LPARAM((dword(rect.top & 0xFFFF) << 16) | dword(rect.left & 0xFFFF)));
    if (self) StateH(POSITION);
}

bool Ctrl::LayoutSelf() {
    if (layout_running) {
        layout_again = true;
        return false;
    }
    layout_running = true;
    Ref self(this);
    // A layout that shows or hides one of the control's frames (a scroll bar) lays out again, so
    // the frames and the view agree; a few passes at most.
    for (int pass = 0; pass < 3; ++pass) {
        layout_again = false;
        Rect view(rect.GetSize());
        for (auto& f : frames) {
            f.frame->FrameLayout(view);
            f.view = view;
        }
        LayoutChildren();
        if (self) Layout();
        if (!self) return false;
        if (!layout_again) break;
    }
    layout_running = false;
    return true;
}

void Ctrl::SyncLayout() {
    if (LayoutSelf() && IsOpen()) internal::SyncNativeChildren(GetTopCtrl());
}

void Ctrl::LayoutDeep() {
    if (!LayoutSelf()) return;
    std::vector<Ref> children;  // a layout may add or remove controls
    for (Ctrl* c = first_child; c; c = c->next) children.emplace_back(c);
    for (const Ref& c : children)
        if (c && c->parent == this) c->LayoutDeep();
}

void Ctrl::RefreshLayoutDeep() {
    Ref self(this);
    LayoutDeep();
    if (!self) return;
    if (IsOpen()) internal::SyncNativeChildren(GetTopCtrl());
    Refresh();
}

void Ctrl::LayoutChildren() {
    Rect view = GetView();
    for (Ctrl* c = first_child; c; c = c->next) {
        Rect r = c->CalcRect(view, rect);
        if (r != c->rect) {
            Size old = c->rect.GetSize();
            c->rect = r;
            if (old != r.GetSize()) c->SyncLayout();
            c->StateH(POSITION);
        }
    }
}

Point Ctrl::GetOffsetInTop() const {
    Point p(0, 0);
    for (const Ctrl* c = this; c->parent; c = c->parent) {
        p += c->rect.TopLeft();
        if (!c->inframe) p += c->parent->GetView().TopLeft();
    }
    return p;
}

Rect Ctrl::GetScreenRect() const {
    const Ctrl* top = GetTopCtrl();
    if (top == this) return rect;
    return Rect(GetOffsetInTop() + top->rect.TopLeft(), rect.GetSize());
}

Rect Ctrl::GetScreenView() const { return GetView() + GetScreenRect().TopLeft(); }

Rect Ctrl::GetVisibleScreenRect() const {
    Rect r = GetScreenRect();
    for (const Ctrl* c = parent; c; c = c->parent) r = r & c->GetScreenView();
    return r;
}

// --- frames ---

Ctrl& Ctrl::SetFrame(int i, CtrlFrame& frame) {
    if (i < 0) return *this;
    while (int(frames.size()) <= i) frames.push_back({&NullFrame(), Rect()});
    if (frames[i].frame == &frame) return *this;
    frames[i].frame->FrameRemove();
    frames[i].frame = &frame;
    frame.FrameAdd(*this);
    SyncLayout();
    RefreshFrame();
    return *this;
}

Ctrl& Ctrl::AddFrame(CtrlFrame& frame) {
    if (frames.size() == 1 && frames[0].frame == &NullFrame()) return SetFrame(0, frame);
    return InsertFrame(int(frames.size()), frame);
}

Ctrl& Ctrl::InsertFrame(int i, CtrlFrame& frame) {
    i = std::clamp(i, 0, int(frames.size()));
    frames.insert(frames.begin() + i, {&frame, Rect()});
    frame.FrameAdd(*this);
    SyncLayout();
    RefreshFrame();
    return *this;
}

void Ctrl::RemoveFrame(int i) {
    if (i < 0 || i >= int(frames.size())) return;
    CtrlFrame* f = frames[i].frame;
    frames.erase(frames.begin() + i);
    if (frames.empty()) frames.push_back({&NullFrame(), Rect()});
    f->FrameRemove();
    SyncLayout();
    RefreshFrame();
}

void Ctrl::RemoveFrame(CtrlFrame& frame) {
    for (int i = 0; i < int(frames.size()); ++i)
        if (frames[i].frame == &frame) return RemoveFrame(i);
}

CtrlFrame& Ctrl::GetFrame(int i) const {
    return i >= 0 && i < int(frames.size()) ? *frames[i].frame : NullFrame();
}

void Ctrl::ClearFrames() {
    for (auto& f : frames) f.frame->FrameRemove();
    frames.clear();
    frames.push_back({&NullFrame(), Rect()});
    SyncLayout();
    RefreshFrame();
}

// --- state ---

void Ctrl::Show(bool show) {
    if (visible == show) return;
    if (!show) Refresh();
    visible = show;
    if (show) Refresh();
    if (!show) {
        if (focus_ctrl && (focus_ctrl == this || HasChildDeep(focus_ctrl))) KillFocusIn(this);
        if (capture_ctrl && (capture_ctrl == this || HasChildDeep(capture_ctrl))) capture_ctrl = nullptr;
    }
    Ref self(this);
    if (host) {
        host->Show(show);
        WindowProc(0x0018 /* WM_SHOWWINDOW */, show ? 1 : 0, 0);
    }
    if (self && IsOpen()) internal::SyncNativeChildren(GetTopCtrl());
    if (self) StateH(SHOW);
}

bool Ctrl::IsVisible() const {
    for (const Ctrl* c = this; c; c = c->parent) {
        if (!c->visible) return false;
        if (!c->parent) return c->IsOpen();
    }
    return false;
}

void Ctrl::Enable(bool enable) {
    if (enabled == enable) return;
    enabled = enable;
    if (!enable) {
        if (focus_ctrl && (focus_ctrl == this || HasChildDeep(focus_ctrl))) KillFocusIn(this);
        if (capture_ctrl && (capture_ctrl == this || HasChildDeep(capture_ctrl))) capture_ctrl = nullptr;
    }
    Refresh();
    StateH(ENABLE);
}

bool Ctrl::IsShowEnabled() const {
    for (const Ctrl* c = this; c; c = c->parent)
        if (!c->enabled) return false;
    return true;
}

Ctrl& Ctrl::SetEditable(bool e) {
    if (editable != e) {
        editable = e;
        Refresh();
        StateH(EDITABLE);
    }
    return *this;
}

void Ctrl::StateH(int reason) {
    Ref self(this);
    for (auto hook : std::vector(StateHooks()))
        if (hook(this, reason)) return;
    if (reason == DESTROY || !self) return;
    State(reason);
}

void Ctrl::StateDeep(int reason) {
    Ref self(this);
    std::vector<Ref> children;
    for (Ctrl* c = first_child; c; c = c->next) children.emplace_back(c);
    for (auto& c : children)
        if (c) c->StateDeep(reason);
    if (self) StateH(reason);
}

void Ctrl::InstallStateHook(bool (*hook)(Ctrl*, int)) {
    auto& hooks = StateHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Ctrl::DeinstallStateHook(bool (*hook)(Ctrl*, int)) {
    auto& hooks = StateHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

}  // namespace kit
