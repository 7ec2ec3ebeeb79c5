/*
 * Opens a control as a native window, runs modal loops on it, and moves, sizes, minimises and
 * maximises it. The Open calls meet in OpenWith, which settles the rectangle and creates the host;
 * title, icon and topmost are stored and also passed on when a host exists. Run points loop_stop
 * at a flag of its own, through which Break, Close and the destructor end the loop. Events handled
 * inside a loop can destroy the window, so a Ref is checked before members are used again.
 */
#include "kit/ctrl/TopWindow.h"
#include <algorithm>
#include "kit/ctrl/CtrlInternal.h"
#include "kit/native/WindowTypes.h"
#include "kit/host/Host.h"
#include "kit/host/HostWindow.h"

namespace kit {

TopWindow* Ctrl::GetTopWindow() {
    for (Ctrl* c = this; c; c = c->parent)
        if (auto* t = dynamic_cast<TopWindow*>(c)) return t;
    return nullptr;
}

TopWindow::TopWindow() {
    WhenClose = [this] { Close(); };
    visible = true;
}

TopWindow::~TopWindow() {
    // The flag lives in the stack frame of Run, which then finds its Ref empty and leaves without
    // touching members.
    if (loop_stop) *loop_stop = true;
    auto& ms = internal::ModalStack();
    ms.erase(std::remove(ms.begin(), ms.end(), this), ms.end());
}

Rect TopWindow::InitialRect(Ctrl* own) const {
    Rect r = rect;
    if (r.IsEmpty()) {
        Size sz = GetStdSize();
        if (sz.IsEmpty()) sz = Size(320, 200);
        r = Rect(r.TopLeft(), sz);
    }
    // Centres only a window left at 0,0 with left and top alignment, so a chosen position stands.
    // A 320x200 window in an area of 1920x1080 at 0,0 gets left 960 - 160 = 800 and top 540 - 100
    // = 440.
    if (center != NO_CENTER && pos.x.GetAlign() == LEFT && pos.y.GetAlign() == TOP && r.TopLeft() == Point(0, 0)) {
        Rect area = center == CENTER_OWNER && own ? own->GetTopCtrl()->GetScreenRect() : GetWorkArea();
        r = Rect(area.CenterPoint() - Point(r.Width() / 2, r.Height() / 2), r.GetSize());
    }
    return r;
}

void TopWindow::OpenWith(Ctrl* own, bool main) {
    if (IsOpen()) {
        if (!IsShown()) Show();
        return;
    }
    Ctrl* owner_top = own ? own->GetTopCtrl() : nullptr;
    Rect r = InitialRect(owner_top);
    pos = LogPos(PosLeft(r.left, r.Width()), PosTop(r.top, r.Height()));
    rect = r;
    if (state != MAXIMIZED) overlapped = r;
    HostWindowOptions o;
    o.kind = WindowKind::TOP;
    o.rect = r;
    o.title = title;
    o.topmost = topmost;
    o.tool = toolwindow;
    o.activate = activate_on_open;
    o.visible = visible;
    o.decorated = !frameless;
    o.sizeable = sizeable || frameless;
    OpenHost(o, owner_top);
    if (host && !icon.IsEmpty()) host->SetIcon(icon);
    (void)main;
}

void TopWindow::Open(Ctrl* own) { OpenWith(own, false); }
void TopWindow::Open() { OpenWith(nullptr, false); }
void TopWindow::OpenMain() { OpenWith(nullptr, true); }

TopWindow& TopWindow::ActiveFocus(Ctrl& c) {
    active_focus = Ref(&c);
    if (IsOpen() && IsForeground()) c.SetFocus();
    return *this;
}

int TopWindow::Run(bool appmodal) {
    Ref self(this);
    if (!IsOpen()) Open();
    if (!IsOpen()) return IDCANCEL;
    if (!IsShown()) Show();
    bool stop = false;
    // Keeping the outer pointer lets Run nest on one window: Break reaches the innermost loop, and
    // the outer one is reachable again afterwards.
    bool* outer = loop_stop;
    loop_stop = &stop;
    exitcode = IDCANCEL;
    internal::ModalStack().push_back(this);
    (void)appmodal;
    internal::RunLoop(this, &stop);
    auto& ms = internal::ModalStack();
    // The window died in the loop and its members with it, so only locals may be used from here.
    if (!self) {
        ms.erase(std::remove(ms.begin(), ms.end(), static_cast<Ctrl*>(nullptr)), ms.end());
        return IDCANCEL;
    }
    ms.erase(std::remove(ms.begin(), ms.end(), this), ms.end());
    loop_stop = outer;
    return exitcode;
}

int TopWindow::Execute() {
    Ref self(this);
    int code = Run();
    if (self) Close();
    return code;
}

void TopWindow::Break(int id) {
    // Code and flag are set before the wakeup, so the woken loop finds both. Without a loop only
    // the code is kept, and the next Run resets it to IDCANCEL.
    exitcode = id;
    if (loop_stop) *loop_stop = true;
    host::Wakeup();
}

bool TopWindow::AcceptBreak(int id) {
    if (!Accept()) return false;
    Break(id);
    return true;
}

void TopWindow::RejectBreak(int id) {
    Reject();
    Break(id);
}

void TopWindow::Close() {
    // Inside a loop this only ends Run with IDCANCEL and leaves the window open. Execute calls
    // Close again after Run has put loop_stop back, and with no outer loop that closes the host.
    if (loop_stop) {
        RejectBreak(IDCANCEL);
        return;
    }
    CloseHost();
}

void TopWindow::HostCloseRequested() {
    Ref self(this);
    if (WhenCloseRequest)
        WhenCloseRequest();
    else
        WhenClose();
}

bool TopWindow::Key(dword key, int count) {
    if (key == K_ALT_F4) {
        HostCloseRequested();
        return true;
    }
    return Ctrl::Key(key, count);
}

TopWindow& TopWindow::Title(const String& t) {
    if (title != t) {
        title = t;
        if (host) {
            host->SetTitle(t);
            WindowProc(WM_SETTEXT, 0, 0);
        }
    }
    return *this;
}

TopWindow& TopWindow::Icon(const Image& img) {
    icon = img;
    if (host) host->SetIcon(img);
    return *this;
}

TopWindow& TopWindow::TopMost(bool t, bool) {
    topmost = t;
    if (host) host->SetTopMost(t);
    return *this;
}

bool TopWindow::IsMinimized() const { return state == MINIMIZED || host_iconified; }

void TopWindow::Minimize(bool) {
    if (!host) {
        state = MINIMIZED;
        return;
    }
    host->Minimize();
    host_iconified = host->IsIconified();
    state = MINIMIZED;
}

void TopWindow::Maximize(bool) {
    // Saved only from the overlapped state, so a second Maximize doesn't replace it with the work
    // area.
    if (state == OVERLAPPED) overlapped = rect;
    if (host && host->IsIconified()) host->Restore();
    host_iconified = false;
    state = MAXIMIZED;
    SetRect(GetWorkArea());
}

void TopWindow::Overlap(bool) {
    // Read before state changes; a window that was only minimised keeps its current rectangle.
    bool was_max = state == MAXIMIZED;
    if (host && (state == MINIMIZED || host->IsIconified())) host->Restore();
    host_iconified = false;
    state = OVERLAPPED;
    if (was_max && !overlapped.IsEmpty()) SetRect(overlapped);
}

void TopWindow::HostIconify(bool iconified) {
    host_iconified = iconified;
    // A maximised window iconified by the host keeps state MAXIMIZED, so it still counts as
    // maximised when it comes back.
    if (!iconified && state == MINIMIZED) state = OVERLAPPED;
}

void TopWindow::SysCommand(dword command) {
    // The low four bits carry the edge: 0xF009 splits into SC_SIZE and 9, which is WMSZ_CAPTION.
    dword base = command & 0xFFF0;
    Ref self(this);
    if (base == SC_SIZE) {
        MoveSizeLoop(int(command & 0xF));
    } else if (base == SC_MINIMIZE) {
        Minimize();
    } else if (base == SC_MAXIMIZE) {
        Maximize();
    } else if (base == SC_RESTORE) {
        Overlap();
    } else if (base == SC_CLOSE) {
        WhenClose();
    }
}

// The kit's own move and size loop, so frameless windows move without a window manager.
void TopWindow::MoveSizeLoop(int edge) {
    if (!host || edge < WMSZ_LEFT || edge > WMSZ_CAPTION || move_edge) return;
    if (!(host::GetMouseKeyFlags() & K_MOUSELEFT)) return;
    Ref self(this);
    Point start = GetMousePos();
    Rect r0 = rect;
    Size minsz = GetMinSize();
    minsz.cx = std::max(minsz.cx, 1);
    minsz.cy = std::max(minsz.cy, 1);
    move_edge = edge;
    internal::move_loop_top = this;
    internal::move_loop_released = false;
    host->GrabPointer(true);
    // The released flag ends the loop even when a quick second press already has the button down
    // again, which the pointer state alone would miss.
    while (self && host && !internal::move_loop_released && (host::GetMouseKeyFlags() & K_MOUSELEFT)) {
        Point d = GetMousePos() - start;
        Rect r = r0;
        if (edge == WMSZ_CAPTION) {
            r.Offset(d);
        } else {
            // The opposite edge stays put and limits the dragged one: with left 100, right 300, a
            // minimum width of 50 and d.x 200, left becomes min(300, 250) = 250.
            if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
                r.left = std::min(r0.left + d.x, r0.right - minsz.cx);
            if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT)
                r.right = std::max(r0.right + d.x, r0.left + minsz.cx);
            if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
                r.top = std::min(r0.top + d.y, r0.bottom - minsz.cy);
            if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT)
                r.bottom = std::max(r0.bottom + d.y, r0.top + minsz.cy);
        }
        if (r != rect) {
            SetRect(r);
            if (host) host->Sync();
        }
        host::Iterate(true);
    }
    // Comes before the self check so that no pointer to a destroyed window stays behind; only the
    // address is compared.
    if (internal::move_loop_top == this) internal::move_loop_top = nullptr;
    if (!self) return;
    move_edge = 0;
    if (host) host->GrabPointer(false);
    // The release ended the loop; let the controls see it too.
    DispatchMouse(LEFTUP, GetMousePos() - rect.TopLeft(), 0, host::GetMouseKeyFlags());
}

}  // namespace kit
