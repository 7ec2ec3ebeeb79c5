// Message endpoints of native windows, look-up by handle, the skin hook and the caret.
#include <algorithm>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/CtrlInternal.h"
#include "kit/draw/Draw.h"
#include "kit/host/Host.h"
#include "kit/host/HostWindow.h"
#include "sys/log/Logging.h"

namespace kit {

namespace {
void (*skin_fn)() = nullptr;

// Caret blinking: one shared phase, flipped every 500 ms while some control shows a caret.
bool caret_on = true;
int caret_key;
void CaretTick();
void ArmCaret() {
    if (!ExistsTimeCallback(&caret_key)) SetTimeCallback(500, CaretTick, &caret_key);
}
void CaretTick() {
    Ctrl* f = Ctrl::GetFocusCtrl();
    if (!f || f->GetCaret().IsEmpty()) {
        caret_on = true;
        return;
    }
    caret_on = !caret_on;
    f->Refresh(f->GetCaret());
    ArmCaret();
}
}  // namespace

void Ctrl::ReceiveMessages(const LinkTable& table, unsigned side) {
    inbox = std::make_unique<Inbox>();
    inbox->table = &table;
    inbox->side = side;
    SyncInbox();
}

void Ctrl::SyncInbox() {
    if (!inbox) return;
    Hwnd hwnd = GetHWND();
    if (inbox->endpoint && inbox->endpoint->GetHwnd() == hwnd) return;
    inbox->endpoint.reset();
    if (!hwnd) return;
    inbox->endpoint = MessageEndpoint::Open(hwnd, *inbox->table, inbox->side, [this](UINT m, WPARAM w, LPARAM l) {
        return WindowProc(m, w, l);
    });
    if (!inbox->endpoint) LOG(LS_ERROR) << inbox->table->name << ": no message endpoint for window " << hwnd;
}

Ctrl* Ctrl::FromHWND(Hwnd hwnd) {
    if (!hwnd) return nullptr;
    for (Ctrl* c : internal::TopCtrls())
        if (c->GetHWND() == hwnd) return c;
    return internal::FindNativeChild(hwnd);
}

Ctrl* Ctrl::GetActiveCtrl() {
    if (focus_ctrl) return focus_ctrl->GetTopCtrl();
    for (Ctrl* c : internal::TopCtrls())
        if (c->IsForeground()) return c;
    return nullptr;
}

void Ctrl::SetSkin(void (*skin)()) {
    skin_fn = skin;
    ReSkin();
}

void Ctrl::ReSkin() {
    if (skin_fn) skin_fn();
    std::vector<Ref> tops(internal::TopCtrls().begin(), internal::TopCtrls().end());
    for (const Ref& c : tops)
        if (c) c->RefreshLayoutDeep();
}

void Ctrl::SetCaret(int x, int y, int cx, int cy) {
    Rect r = RectC(x, y, cx, cy);
    if (r == caret) return;
    if (!caret.IsEmpty()) Refresh(caret);
    caret = r;
    caret_on = true;
    if (!caret.IsEmpty()) {
        Refresh(caret);
        ArmCaret();
        internal::SyncInputCursor(this);
    }
}

void internal::SyncInputCursor(Ctrl* c) {
    if (!c || !c->HasFocus() || c->GetCaret().IsEmpty()) return;
    Ctrl* top = c->GetTopCtrl();
    if (HostWindow* h = top->GetHostWindow())
        h->SetInputCursor(c->GetCaret() + (c->GetScreenView().TopLeft() - top->GetScreenRect().TopLeft()));
}

void internal::PaintCaret(Ctrl* top, Draw& w) {
    Ctrl* f = Ctrl::GetFocusCtrl();
    if (!f || !caret_on || f->GetCaret().IsEmpty() || f->GetTopCtrl() != top || !f->IsVisible()) return;
    Rect r = f->GetCaret() + (f->GetScreenView().TopLeft() - top->GetScreenRect().TopLeft());
    Rect visible = f->GetVisibleScreenRect() - top->GetScreenRect().TopLeft();
    r = r & visible;
    if (!r.IsEmpty()) w.DrawRect(r, Black());
}

}  // namespace kit
