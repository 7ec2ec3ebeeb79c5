// Native-window notices, look-up by handle, the skin hook and the caret.
#include <algorithm>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/CtrlInternal.h"
#include "kit/draw/Draw.h"
#include "kit/host/Host.h"
#include "kit/host/HostWindow.h"

namespace kit {

namespace {
std::vector<Ctrl::NativeWindowHook>& NativeHooks() {
    static std::vector<Ctrl::NativeWindowHook> hooks;
    return hooks;
}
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

void Ctrl::InstallNativeWindowHook(NativeWindowHook hook) {
    auto& hooks = NativeHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Ctrl::DeinstallNativeWindowHook(NativeWindowHook hook) {
    auto& hooks = NativeHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

void internal::NotifyNativeWindow(Ctrl* c, Hwnd hwnd, bool opened) {
    if (!hwnd) return;
    for (auto hook : std::vector(NativeHooks())) hook(*c, hwnd, opened);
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
    for (Ctrl* c : internal::TopCtrls()) {
        c->SyncLayout();
        c->Refresh();
    }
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
