#include "kit/ctrl/DHCtrl.h"
#include <algorithm>
#include <vector>
#include "kit/ctrl/CtrlInternal.h"
#include "kit/native/WindowTypes.h"
#include "kit/host/HostWindow.h"

namespace kit {

namespace {
std::vector<DHCtrl*>& NativeChildren() {
    static std::vector<DHCtrl*> all;
    return all;
}
}  // namespace

Ctrl* internal::FindNativeChild(Hwnd hwnd) {
    for (DHCtrl* c : NativeChildren())
        if (c->GetHWND() == hwnd) return c;
    return nullptr;
}

void internal::SyncNativeChildren(Ctrl* top) {
    for (DHCtrl* c : std::vector(NativeChildren()))
        if (c->GetTopCtrl() == top) c->SyncHWND();
}

DHCtrl::DHCtrl() { NativeChildren().push_back(this); }

DHCtrl::~DHCtrl() {
    auto& all = NativeChildren();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    CloseHWND();
}

Hwnd DHCtrl::GetHWND() const { return socket ? socket->GetHwnd() : 0; }

bool DHCtrl::HasPlug() const { return socket && socket->HasPlug(); }

void DHCtrl::OpenHWND() {
    CloseHWND();
    Ctrl* top = GetTopCtrl();
    if (!top->GetHostWindow()) return;
    socket = top->GetHostWindow()->CreateSocket();
    socket_top = Ref(top);
    if (socket) {
        if (!IsNull(hwnd_background)) socket->SetBackground(hwnd_background);
        Ref self(this);
        socket->SetFocusHandler([self] {
            if (Ctrl* c = self.Get(); c && !c->HasFocus()) c->SetFocus();
        });
    }
    last_rect = Rect();
    last_shown = false;
    SyncInbox();
}

void DHCtrl::CloseHWND() {
    socket.reset();
    socket_top = Ref();
    SyncInbox();
}

void DHCtrl::NcDestroy() {
    (void)socket.release();  // the native window is gone already
    socket_top = Ref();
    SyncInbox();
}

bool DHCtrl::ReparentHWND() {
    if (!socket) return false;
    Ctrl* top = GetTopCtrl();
    if (socket_top.Get() == top) return true;
    if (!top->GetHostWindow() || !socket->Reparent(*top->GetHostWindow())) return false;
    socket_top = Ref(top);
    last_rect = Rect();
    last_shown = false;
    SyncHWND();
    return true;
}

void DHCtrl::SyncHWND() {
    if (!socket) return;
    Ctrl* top = GetTopCtrl();
    bool shown = socket_top.Get() == top && IsVisible();
    Rect r = shown ? GetScreenView() - top->GetScreenRect().TopLeft() : Rect();
    if (r.IsEmpty()) shown = false;
    if (shown != last_shown || (shown && r != last_rect)) {
        bool moved = shown && r.TopLeft() != last_rect.TopLeft();
        if (shown) socket->SetRect(r);
        socket->Show(shown);
        last_shown = shown;
        if (shown) last_rect = r;
        if (moved) WindowProc(WM_MOVE, 0, LPARAM((dword(r.top & 0xFFFF) << 16) | dword(r.left & 0xFFFF)));
    }
}

void DHCtrl::SetZOrder(ZOrder z) {
    if (socket) socket->Restack(z != ZOrder::Bottom);
}

void DHCtrl::SetHWNDBackground(Color c) {
    hwnd_background = c;
    if (socket) socket->SetBackground(c);
}

void DHCtrl::GotFocus() {
    if (socket && socket_top.Get() == GetTopCtrl()) socket->Focus();
}

void DHCtrl::LostFocus() {
    if (socket) socket->Blur();
}

void DHCtrl::State(int reason) {
    switch (reason) {
    case OPEN:
        OpenHWND();
        SyncHWND();
        break;
    case CLOSE:
        // Keep the native window alive: it follows the control when it opens elsewhere.
        if (socket) {
            socket->Park();
            socket_top = Ref();
            last_shown = false;
        }
        break;
    default:
        SyncHWND();
        break;
    }
}

}  // namespace kit
