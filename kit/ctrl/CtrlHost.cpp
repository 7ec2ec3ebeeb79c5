// The link between a top-level control and its native window.
#include "kit/ctrl/FileDialog.h"
#include <algorithm>
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/CtrlInternal.h"
#include "kit/native/WindowTypes.h"
#include "kit/host/Host.h"
#include "kit/host/HostWindow.h"

namespace kit {

namespace {
const Ctrl* configuring = nullptr;

struct FirstPaint {
    bool done = false;
    std::vector<Callback> actions;
};
FirstPaint& TheFirstPaint() {
    static FirstPaint first;
    return first;
}
void FirstPaintDone() {
    FirstPaint& first = TheFirstPaint();
    if (first.done) return;
    first.done = true;
    std::vector<Callback> actions = std::move(first.actions);
    for (Callback& action : actions) action();
}

int ButtonEventBase(HostButton b) {
    return b == HOST_LEFT ? int(Ctrl::LEFT) : b == HOST_RIGHT ? int(Ctrl::RIGHT) : int(Ctrl::MIDDLE);
}
}  // namespace

bool internal::InHostConfigure(const Ctrl* top) { return configuring == top && top; }
void internal::SetInHostConfigure(const Ctrl* top) { configuring = top; }

Ctrl* internal::move_loop_top = nullptr;
bool internal::move_loop_released = false;

std::vector<Ctrl*>& internal::ModalStack() {
    static std::vector<Ctrl*> stack;
    return stack;
}

bool internal::IsBlockedByModal(Ctrl* top) {
    auto& ms = ModalStack();
    if (ms.empty()) return false;
    Ctrl* modal = ms.back();
    for (Ctrl* c = top; c; c = c->GetOwner())
        if (c == modal) return false;
    return true;
}

std::vector<Ctrl*>& internal::TopCtrls() {
    static std::vector<Ctrl*> tops;
    return tops;
}

// Turns host input into the kit's events for one top-level control.
class CtrlHostEvents : public HostEvents {
public:
    explicit CtrlHostEvents(Ctrl& top) : topp(&top) {}
    // The window closed; events still queued for it go nowhere.
    void Detach() { topp = nullptr; }
    // True while one of this window's events is being handled.
    bool InEvent() const { return depth > 0; }

    void HostPaint(Draw& w, const Rect& clip) override {
        Depth guard(depth);
        if (!topp) return;
        Ctrl::Ref self(topp);
        topp->WindowProc(WM_PAINT, 0, 0);
        if (!self || !topp) return;
        topp->CtrlPaint(w, clip);
        internal::PaintCaret(topp, w);
        FirstPaintDone();
    }

    void HostMouseEvent(const HostMouse& m) override {
        if (Keep([m](CtrlHostEvents& e) { e.HostMouseEvent(m); })) return;
        Depth guard(depth);
        if (!topp) return;
        Ctrl& top = *topp;
        if (internal::move_loop_top == &top) {
            if (m.action == HOST_UP && m.button == HOST_LEFT) internal::move_loop_released = true;
            return;
        }
        if (m.action != HOST_MOVE && m.action != HOST_LEAVE && internal::IsBlockedByModal(&top)) return;
        Ctrl::Ref self(&top);
        dword flags = m.keyflags;
        int event = 0;
        switch (m.action) {
        case HOST_MOVE: event = Ctrl::MOUSEMOVE; break;
        case HOST_WHEEL: event = Ctrl::MOUSEWHEEL; break;
        case HOST_LEAVE: event = Ctrl::MOUSELEAVE; break;
        case HOST_UP: event = ButtonEventBase(m.button) | Ctrl::UP; break;
        case HOST_DOWN: {
            int base = ButtonEventBase(m.button);
            bool is_double = m.button == last_button && m.time - last_time <= unsigned(host::GetDoubleClickTime()) &&
                             std::abs(m.pos.x - last_pos.x) <= 4 && std::abs(m.pos.y - last_pos.y) <= 4 && !last_was_double;
            event = base | (is_double ? Ctrl::DOUBLE : Ctrl::DOWN);
            last_was_double = is_double;
            last_button = m.button;
            last_time = m.time;
            last_pos = m.pos;
            break;
        }
        }
        Image cursor = top.DispatchMouse(event, m.pos, m.zdelta, flags);
        if (!self || !top.host || cursor.IsEmpty()) return;
        if (cursor.GetSerialId() != last_cursor.GetSerialId() || last_cursor.IsEmpty()) {
            last_cursor = cursor;
            top.host->SetCursor(cursor);
        }
    }

    bool HostKey(std::uint32_t key, int count) override {
        if (Keep([key, count](CtrlHostEvents& e) { e.HostKey(key, count); })) return true;
        Depth guard(depth);
        if (!topp) return true;
        Ctrl& top = *topp;
        if (internal::move_loop_top == &top) return true;
        if (internal::IsBlockedByModal(&top)) return true;
        return top.DispatchKey(key, count);
    }
    void HostFocus(bool in) override {
        if (Keep([in](CtrlHostEvents& e) { e.HostFocus(in); })) return;
        Depth guard(depth);
        if (topp) topp->HostActivated(in);
    }

    void HostConfigure(const Rect& r) override {
        if (Keep([r](CtrlHostEvents& e) { e.HostConfigure(r); })) return;
        Depth guard(depth);
        if (!topp) return;
        const Ctrl* was = configuring;
        configuring = topp;
        topp->HostMovedOrResized(r);
        configuring = was;
    }

    void HostCloseRequest() override {
        if (Keep([](CtrlHostEvents& e) { e.HostCloseRequest(); })) return;
        Depth guard(depth);
        if (topp) topp->HostCloseRequested();
    }
    void HostIconified(bool iconified) override {
        if (Keep([iconified](CtrlHostEvents& e) { e.HostIconified(iconified); })) return;
        Depth guard(depth);
        if (topp) topp->HostIconify(iconified);
    }

private:
    // While the kit is held back, the event waits; it then goes to the window's events as they
    // are at that time, when the window still exists.
    bool Keep(std::function<void(CtrlHostEvents&)> event) {
        if (!topp) return false;
        return internal::KeepInput([top = Ctrl::Ref(topp), event = std::move(event)] {
            Ctrl* c = top.Get();
            if (c && c->host_events) event(static_cast<CtrlHostEvents&>(*c->host_events));
        });
    }

    struct Depth {
        explicit Depth(int& d) : d(d) { ++d; }
        ~Depth() { --d; }
        int& d;
    };
    int depth = 0;
    Ctrl* topp;
    HostButton last_button = HOST_NOBUTTON;
    std::uint32_t last_time = 0;
    Point last_pos;
    bool last_was_double = false;
    Image last_cursor;
};

void Ctrl::OpenHost(HostWindowOptions options, Ctrl* owner_top) {
    options.owner = owner_top ? owner_top->GetHWND() : 0;
    owner = Ref(owner_top);
    if (host) return;
    if (parent) parent->RemoveChild(this);
    host_events = std::make_unique<CtrlHostEvents>(*this);
    host = host::CreateHostWindow(*host_events, options);
    if (!host) {
        host_events.reset();
        return;
    }
    is_open = true;
    internal::TopCtrls().push_back(this);
    Ref self(this);
    SyncInbox();
    SyncLayout();
    if (self) NcCreate();
    if (self) StateDeep(OPEN);
    if (self && host && visible) WindowProc(WM_SHOWWINDOW, 1, 0);
    if (self) Refresh();
}

void Ctrl::CloseHost() {
    if (!host) return;
    Ref self(this);
    StateDeep(CLOSE);
    if (!self || !host) return;
    if (focus_ctrl && (focus_ctrl == this || HasChildDeep(focus_ctrl))) {
        active_focus = Ref(focus_ctrl);
        SetFocus0(nullptr, false);
        if (!self || !host) return;   // a LostFocus handler closed the window already
    }
    if (capture_ctrl && (capture_ctrl == this || HasChildDeep(capture_ctrl))) capture_ctrl = nullptr;
    if (mouse_ctrl && (mouse_ctrl == this || HasChildDeep(mouse_ctrl))) mouse_ctrl = nullptr;
    if (inbox) inbox->endpoint.reset();
    auto& tops = internal::TopCtrls();
    tops.erase(std::remove(tops.begin(), tops.end(), this), tops.end());
    is_open = false;
    popup = false;
    auto* events = static_cast<CtrlHostEvents*>(host_events.get());
    events->Detach();
    if (!events->InEvent()) {
        host.reset();
        host_events.reset();
        owner = Ref();
        host::Wakeup();
        return;
    }
    // Closing from inside one of the window's own events: hide it now and destroy it on a
    // later loop pass, when no handler of it is running.
    host->Show(false);
    struct Grave {
        std::unique_ptr<HostWindow> window;
        std::unique_ptr<HostEvents> events;
    };
    auto grave = std::make_shared<Grave>(Grave{std::move(host), std::move(host_events)});
    host::PostIdle([grave] { grave->window.reset(); });
    owner = Ref();
    host::Wakeup();
}

HostWindowOptions Ctrl::BeginPopUp() {
    if (host) Close();
    if (parent) parent->RemoveChild(this);
    HostWindowOptions o;
    o.kind = WindowKind::POPUP;
    o.rect = rect;
    o.tool = true;
    popup = true;
    return o;
}

void Ctrl::PopUpLayered(Ctrl* own) {
    HostWindowOptions o = BeginPopUp();
    o.activate = false;
    o.layered = true;
    OpenHost(o, own ? own->GetTopCtrl() : nullptr);
}

void Ctrl::UpdateLayered(const Image& img) {
    if (host) host->SetLayeredImage(img);
}

Ctrl& Ctrl::NoInputMethod(bool no) {
    no_input_method = no;
    if (HasFocus() && GetTopCtrl()->host) GetTopCtrl()->host->EnableInputMethod(!no);
    return *this;
}

bool IsCompositedDesktop() { return host::IsComposited(); }

void Ctrl::PopUp(Ctrl* own, bool savebits, bool activate, bool dropshadow, bool topmost) {
    HostWindowOptions o = BeginPopUp();
    o.activate = activate;
    o.topmost = topmost;
    o.visible = visible;
    OpenHost(o, own ? own->GetTopCtrl() : nullptr);
}

bool Ctrl::IsOpen() const { return GetTopCtrl()->is_open; }

void Ctrl::Close() { CloseHost(); }

Hwnd Ctrl::GetHWND() const { return host ? host->GetHwnd() : 0; }

void Ctrl::SetAlpha(byte alpha) {
    if (host) host->SetAlpha(alpha);
}

void Ctrl::SetWindowRegion(const std::vector<Rect>& rects) {
    if (host) host->SetShape(rects);
}

void Ctrl::ClearWindowRegion() {
    if (host) host->SetShape({});
}

bool Ctrl::IsForeground() const {
    const Ctrl* top = GetTopCtrl();
    return top->host && top->host->IsActive();
}

void Ctrl::SetForeground() {
    Ctrl* top = GetTopCtrl();
    if (top->host) top->host->Activate();
}

void Ctrl::HostCloseRequested() {}
void Ctrl::HostIconify(bool) {}

// Every configure event lays the window out again, moves included.
void Ctrl::HostMovedOrResized(const Rect& r) {
    Ref self(this);
    Rect old = rect;
    pos = LogPos(PosLeft(r.left, r.Width()), PosTop(r.top, r.Height()));
    rect = r;
    if (old.GetSize() != r.GetSize()) Refresh();
    SyncLayout();
    if (self) StateH(POSITION);
    if (self && old.TopLeft() != r.TopLeft())
        WindowProc(WM_MOVE, 0, LPARAM((dword(r.top & 0xFFFF) << 16) | dword(r.left & 0xFFFF)));
}

std::vector<Ctrl*> Ctrl::GetTopCtrls() { return internal::TopCtrls(); }

Point GetMousePos() { return host::GetMousePos(); }
bool GetMouseLeft() { return host::GetMouseKeyFlags() & K_MOUSELEFT; }
bool GetMouseRight() { return host::GetMouseKeyFlags() & K_MOUSERIGHT; }
bool GetShift() { return host::GetMouseKeyFlags() & K_SHIFT; }
bool GetCtrl() { return host::GetMouseKeyFlags() & K_CTRL; }
bool GetAlt() { return host::GetMouseKeyFlags() & K_ALT; }
bool GetCapsLock() { return host::GetCapsLock(); }
void Ctrl::WhenFirstPaint(Callback action) {
    FirstPaint& first = TheFirstPaint();
    if (first.done) action();
    else first.actions.push_back(std::move(action));
}

Rect GetWorkArea() { return host::GetWorkArea(); }
Rect GetWorkArea(const Rect& r) { return host::GetWorkAreaAt(r); }
Image CaptureScreen(const Rect& r) { return host::CaptureScreen(r); }
int PointerOverWindow(const Ctrl& ctrl) {
    const Ctrl* top = ctrl.GetTopCtrl();
    return top && top->GetHWND() ? host::PointerOverWindow(top->GetHWND()) : -1;
}
Rect GetScreenSize() { return host::GetScreenRect(); }
void WriteClipboardText(const String& text) { host::WriteClipboardText(text); }
String ReadClipboardText() { return host::ReadClipboardText(); }

bool RunFileDialog(const FileDialogOptions& options, String& path) {
    std::string chosen;
    if (!host::ChooseFile(options, chosen)) return false;
    path = chosen;
    return true;
}

}  // namespace kit
