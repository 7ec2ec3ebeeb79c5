// Mouse input: finding the control under the pointer, enter/leave, capture and delivery.
#include <algorithm>
#include <cstdlib>
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/CtrlInternal.h"
#include "kit/host/HostWindow.h"

namespace kit {

namespace {
std::vector<Ctrl::MouseHook>& MouseHooks() {
    static std::vector<Ctrl::MouseHook> hooks;
    return hooks;
}

void (*mouse_ctrl_watch)() = nullptr;

void NotifyMouseCtrlWatch() {
    if (mouse_ctrl_watch) mouse_ctrl_watch();
}

// The control that took a button press keeps the pointer until every button is up.
Ctrl::Ref implicit_capture;
Ctrl::Ref drag_ctrl;
Point drag_start;  // screen
bool drag_sent = false;
constexpr int kDragDistance = 4;

bool IsButtonDown(int event) {
    int action = event & Ctrl::ACTION;
    return action == Ctrl::DOWN || action == Ctrl::DOUBLE || action == Ctrl::TRIPLE;
}
}  // namespace

void Ctrl::ChildMouseEvent(Ctrl* child, int event, Point p, int zdelta, dword keyflags) {
    if (parent) parent->ChildMouseEvent(child, event, p, zdelta, keyflags);
}

void Ctrl::ChildFrameMouseEvent(Ctrl* child, int event, Point p, int zdelta, dword keyflags) {
    if (parent) parent->ChildFrameMouseEvent(child, event, p, zdelta, keyflags);
}

Image Ctrl::FrameMouseEvent(int event, Point p, int zdelta, dword keyflags) { return Image::Arrow(); }

Image Ctrl::MouseEvent(int event, Point p, int zdelta, dword keyflags) {
    switch (event) {
    case MOUSEENTER: MouseEnter(p, keyflags); break;
    case MOUSEMOVE: MouseMove(p, keyflags); break;
    case MOUSELEAVE: MouseLeave(); break;
    case MOUSEWHEEL: MouseWheel(p, zdelta, keyflags); break;
    case LEFTDOWN: LeftDown(p, keyflags); break;
    case LEFTUP: LeftUp(p, keyflags); break;
    case LEFTDOUBLE: LeftDouble(p, keyflags); break;
    case LEFTDRAG: LeftDrag(p, keyflags); break;
    case RIGHTDOWN: RightDown(p, keyflags); break;
    case RIGHTUP: RightUp(p, keyflags); break;
    case RIGHTDOUBLE: RightDouble(p, keyflags); break;
    case MIDDLEDOWN: MiddleDown(p, keyflags); break;
    case MIDDLEUP: MiddleUp(p, keyflags); break;
    case CURSORIMAGE: return CursorImage(p, keyflags);
    default: break;
    }
    return Image();
}

void Ctrl::MouseEnter(Point, dword) {}
void Ctrl::MouseMove(Point, dword) {}
void Ctrl::MouseLeave() {}
void Ctrl::LeftDown(Point, dword) {}
void Ctrl::LeftUp(Point, dword) {}
void Ctrl::LeftDouble(Point p, dword keyflags) { LeftDown(p, keyflags); }
void Ctrl::LeftDrag(Point, dword) {}
void Ctrl::RightDown(Point, dword) {}
void Ctrl::RightUp(Point, dword) {}
void Ctrl::RightDouble(Point p, dword keyflags) { RightDown(p, keyflags); }
void Ctrl::MiddleDown(Point, dword) {}
void Ctrl::MiddleUp(Point, dword) {}
Image Ctrl::CursorImage(Point, dword) { return Image::Arrow(); }

// The wheel goes up the tree until a control uses it.
void Ctrl::MouseWheel(Point p, int zdelta, dword keyflags) {
    if (parent) parent->MouseWheel(p + GetScreenView().TopLeft() - parent->GetScreenView().TopLeft(), zdelta, keyflags);
}

void Ctrl::InstallMouseHook(MouseHook hook) {
    auto& hooks = MouseHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Ctrl::DeinstallMouseHook(MouseHook hook) {
    auto& hooks = MouseHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

void Ctrl::SetMouseCtrlWatch(void (*watch)()) { mouse_ctrl_watch = watch; }

Ctrl& Ctrl::Tip(const String& text) {
    tip = text;
    if (HasMouseDeep()) NotifyMouseCtrlWatch();
    return *this;
}

bool Ctrl::HasMouseDeep() const { return mouse_ctrl && (mouse_ctrl == this || HasChildDeep(mouse_ctrl)); }

bool Ctrl::SetCapture() {
    if (!IsOpen()) return false;
    capture_ctrl = this;
    return true;
}

bool Ctrl::ReleaseCapture() {
    bool had = capture_ctrl == this || implicit_capture.Get() == this;
    if (capture_ctrl == this) capture_ctrl = nullptr;
    if (implicit_capture.Get() == this) implicit_capture = Ref();
    return had;
}

Ctrl* internal::PointerOwner() { return Ctrl::GetCaptureCtrl() ? Ctrl::GetCaptureCtrl() : implicit_capture.Get(); }

bool Ctrl::ReleaseCtrlCapture() {
    bool had = capture_ctrl || implicit_capture;
    capture_ctrl = nullptr;
    implicit_capture = Ref();
    return had;
}

// p: in this control's rectangle coordinates; on return in the found control's view (or,
// when in_frame, rectangle) coordinates.
Ctrl* Ctrl::ChildFromPoint(Point& p, bool& in_frame) {
    Rect view = GetView();
    for (Ctrl* c = last_child; c; c = c->prev) {
        if (!c->visible || c->ignoremouse) continue;
        Point cp = c->inframe ? p - c->rect.TopLeft() : p - view.TopLeft() - c->rect.TopLeft();
        if (Rect(c->rect.GetSize()).Contains(cp) && (c->inframe || view.Contains(p))) {
            p = cp;
            return c->ChildFromPoint(p, in_frame);
        }
    }
    in_frame = !view.Contains(p);
    if (!in_frame) p -= view.TopLeft();
    return this;
}

void Ctrl::MouseEnterChain(Ctrl* target, Point p, dword keyflags) {
    if (mouse_ctrl == target) return;
    Ref old(mouse_ctrl);
    Ref t(target);
    mouse_ctrl = target;
    NotifyMouseCtrlWatch();
    // Parents hear a child's enter and leave first, as they hear its other events.
    if (old && old->parent) old->parent->ChildMouseEvent(old.Get(), MOUSELEAVE, Point(), 0, keyflags);
    if (old) old->MouseEvent(MOUSELEAVE, Point(), 0, keyflags);
    if (t && mouse_ctrl == t.Get() && t->parent) t->parent->ChildMouseEvent(t.Get(), MOUSEENTER, p, 0, keyflags);
    if (t && mouse_ctrl == t.Get()) t->MouseEvent(MOUSEENTER, p, 0, keyflags);
}

Image Ctrl::DeliverMouse(Ctrl* target, int event, Point p, int zdelta, dword keyflags, bool frame) {
    Ref t(target);
    if (target->parent) {
        if (frame)
            target->parent->ChildFrameMouseEvent(target, event, p, zdelta, keyflags);
        else
            target->parent->ChildMouseEvent(target, event, p, zdelta, keyflags);
    }
    if (!t) return Image();
    Image cursor = frame ? target->FrameMouseEvent(event, p, zdelta, keyflags)
                         : target->MouseEvent(event, p, zdelta, keyflags);
    if (t && event != CURSORIMAGE)
        cursor = frame ? target->FrameMouseEvent(CURSORIMAGE, p, 0, keyflags)
                       : target->MouseEvent(CURSORIMAGE, p, 0, keyflags);
    return cursor;
}

Image Ctrl::DispatchMouse(int event, Point p, int zdelta, dword keyflags) {
    Ref self(this);
    if (event == MOUSELEAVE) {
        if (mouse_ctrl && mouse_ctrl->GetTopCtrl() == this && !capture_ctrl && !implicit_capture)
            MouseEnterChain(nullptr, p, keyflags);
        return Image();
    }
    Ctrl* grab = capture_ctrl ? capture_ctrl : implicit_capture.Get();
    if (grab && grab->GetTopCtrl() != this) grab = nullptr;

    Point local = p;
    bool frame = false;
    Ctrl* under = ChildFromPoint(local, frame);
    Ctrl* target = under;
    if (grab) {
        target = grab;
        frame = false;
        local = p - grab->GetOffsetInTop() - grab->GetView().TopLeft();
        // While a control holds the pointer it alone can be "under" it.
        MouseEnterChain(under == grab ? grab : nullptr, local, keyflags);
    } else {
        MouseEnterChain(under, local, keyflags);
    }
    if (!self) return Image();
    if (!target->IsShowEnabled()) return Image::Arrow();

    Point screen = p + rect.TopLeft();
    // A press that the kit counts as a double or triple click starts a drag as well.
    if (event == LEFTDOWN || event == LEFTDOUBLE || event == LEFTTRIPLE) {
        drag_ctrl = Ref(target);
        drag_start = screen;
        drag_sent = false;
    }
    if (event == MOUSEMOVE && (keyflags & K_MOUSELEFT) && drag_ctrl && !drag_sent &&
        (std::abs(screen.x - drag_start.x) > kDragDistance || std::abs(screen.y - drag_start.y) > kDragDistance)) {
        drag_sent = true;
        Ctrl* d = drag_ctrl.Get();
        Point dp = drag_start - d->GetScreenView().TopLeft();
        DeliverMouse(d, LEFTDRAG, dp, 0, keyflags, false);
        if (!self) return Image();
        // The drag handler may have moved the pointer elsewhere; go on with the move below.
        if (capture_ctrl && capture_ctrl->GetTopCtrl() == this && capture_ctrl != target) {
            target = capture_ctrl;
            local = p - target->GetOffsetInTop() - target->GetView().TopLeft();
        }
    }
    if (!MouseHooks().empty()) {
        Ref t(target);
        for (auto hook : std::vector(MouseHooks()))
            if (hook(target, frame, event, screen, zdelta, keyflags)) return Image::Arrow();
        if (!self || !t) return Image();
    }
    if (IsButtonDown(event) && !capture_ctrl) implicit_capture = Ref(target);

    Image cursor = DeliverMouse(target, event, local, zdelta, keyflags, frame);

    if ((event & ACTION) == UP) {
        dword buttons = keyflags & (K_MOUSELEFT | K_MOUSERIGHT | K_MOUSEMIDDLE);
        if (!buttons) {
            implicit_capture = Ref();
            drag_ctrl = Ref();
        }
        // Hover follows the pointer again once the grab is over.
        if (self && !capture_ctrl && !implicit_capture) {
            Point lp = p;
            bool f = false;
            Ctrl* now = ChildFromPoint(lp, f);
            MouseEnterChain(now, lp, keyflags);
        }
    }
    return cursor;
}

}  // namespace kit
