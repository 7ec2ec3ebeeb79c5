// Keyboard focus and key dispatch.
#include <algorithm>
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/CtrlInternal.h"
#include "kit/host/HostWindow.h"

namespace kit {

namespace {
std::vector<Ctrl::KeyHook>& KeyHooks() {
    static std::vector<Ctrl::KeyHook> hooks;
    return hooks;
}
}  // namespace

void Ctrl::InstallKeyHook(KeyHook hook) {
    auto& hooks = KeyHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Ctrl::DeinstallKeyHook(KeyHook hook) {
    auto& hooks = KeyHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

bool Ctrl::Key(dword, int) { return false; }
void Ctrl::GotFocus() {}
void Ctrl::LostFocus() {}
void Ctrl::ChildGotFocus() {
    if (parent) parent->ChildGotFocus();
}
void Ctrl::ChildLostFocus() {
    if (parent) parent->ChildLostFocus();
}

bool Ctrl::HotKey(dword key) {
    std::vector<Ref> children;
    for (Ctrl* c = first_child; c; c = c->next) children.emplace_back(c);
    for (auto& c : children)
        if (c && c->IsShown() && c->IsEnabled() && c->HotKey(key)) return true;
    return false;
}

bool Ctrl::HasFocusDeep() const { return focus_ctrl && (focus_ctrl == this || HasChildDeep(focus_ctrl)); }

void Ctrl::SetFocus0(Ctrl* c, bool activate) {
    if (focus_ctrl == c) return;
    Ref old(focus_ctrl);
    Ref now(c);
    if (old && c && old->GetTopCtrl() != c->GetTopCtrl()) old->GetTopCtrl()->active_focus = old;
    focus_ctrl = c;
    if (old) {
        old->LostFocus();
        if (old) old->StateH(FOCUS);
        if (old && old->parent) old->parent->ChildLostFocus();
    }
    if (!now || focus_ctrl != now.Get()) return;
    now->GetTopCtrl()->active_focus = now;
    if (HostWindow* h = now->GetTopCtrl()->host.get()) h->EnableInputMethod(!now->no_input_method);
    internal::SyncInputCursor(now.Get());
    now->StateH(FOCUS);
    if (now) now->GotFocus();
    if (now && now->parent) now->parent->ChildGotFocus();
    if (now && activate) {
        Ctrl* top = now->GetTopCtrl();
        if (top->host && !top->host->IsActive()) top->host->Activate();
    }
}

bool Ctrl::SetFocus() {
    if (!IsShowEnabled()) return false;
    Ctrl* top = GetTopCtrl();
    if (!top->IsOpen()) {
        top->active_focus = Ref(this);  // taken when the window opens
        return true;
    }
    if (!IsVisible()) return false;
    SetFocus0(this, true);
    return HasFocus();
}

// Moves the focus out of c's subtree: to the top control when the window has it, else away.
void Ctrl::KillFocusIn(Ctrl* c) {
    Ctrl* top = c->GetTopCtrl();
    Ctrl* to = top != c && top->IsOpen() && top->host && top->host->IsActive() ? top : nullptr;
    SetFocus0(to, false);
}

void Ctrl::HostActivated(bool active) {
    if (active) {
        Ctrl* f = active_focus.Get();
        auto shown = [](Ctrl* c) {
            for (; c; c = c->GetParent())
                if (!c->IsShown()) return false;
            return true;
        };
        if (!f || f->GetTopCtrl() != this || !shown(f) || !f->IsShowEnabled()) f = this;
        SetFocus0(f, false);
        StateH(ACTIVATE);
    } else {
        // A press or drag in progress is over: its control hears so through CancelMode.
        Ctrl* grab = internal::PointerOwner();
        if (grab && grab->GetTopCtrl() == this) {
            Ref g(grab);
            ReleaseCtrlCapture();
            if (g) grab->CancelMode();
        }
        if (focus_ctrl && focus_ctrl->GetTopCtrl() == this) {
            active_focus = Ref(focus_ctrl);
            SetFocus0(nullptr, false);
        }
        StateH(DEACTIVATE);
    }
}

static void CollectFocusable(Ctrl* c, std::vector<Ctrl*>& out) {
    for (Ctrl* q = c->GetFirstChild(); q; q = q->GetNext()) {
        if (!q->IsShown() || !q->IsEnabled()) continue;
        if (q->IsWantFocus()) out.push_back(q);
        CollectFocusable(q, out);
    }
}

bool Ctrl::IterateFocus(bool forward) {
    Ctrl* top = GetTopCtrl();
    std::vector<Ctrl*> list;
    CollectFocusable(top, list);
    if (list.empty()) return false;
    int n = int(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (list[i] == focus_ctrl) at = i;
    int next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    return list[next]->SetFocus();
}

bool Ctrl::DispatchKey(dword key, int count) {
    Ref self(this);
    Ctrl* start = focus_ctrl && focus_ctrl->GetTopCtrl() == this ? focus_ctrl : this;
    for (auto hook : std::vector(KeyHooks()))
        if (hook(start, key, count)) return true;
    if (!self) return true;
    start = focus_ctrl && focus_ctrl->GetTopCtrl() == this ? focus_ctrl : this;
    for (Ctrl* q = start; q;) {
        Ref qr(q);
        Ref up(q->parent);
        bool had_parent = q->parent != nullptr;
        if (q->IsEnabled() && q->Key(key, count)) return true;
        if (!self) return true;
        if (!qr && had_parent && !up) return true;
        q = qr ? q->parent : up.Get();
    }
    if (!(key & K_KEYUP) && HotKey(key)) return true;
    if (!self) return true;
    if (key == K_TAB || key == K_SHIFT_TAB) return IterateFocus(key == K_TAB);
    return false;
}

}  // namespace kit
