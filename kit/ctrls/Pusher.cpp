/*
 * Turns mouse presses, the space key and the access key into one PerformAction, which subclasses
 * can extend. Two flags, push for the mouse and keypush for the keyboard, hold a press until its
 * release. Losing focus, hiding, disabling or CancelMode drops a held press without an action.
 */
#include "kit/ctrls/ToolTip.h"
#include "kit/ctrls/Pusher.h"
#include "kit/draw/TextUtil.h"

namespace kit {

Pusher::Pusher() : font(StdFont()) {
    WantFocus();
    InstallToolTips();
}

Pusher& Pusher::SetLabel(const String& text) {
    label = ExtractAccessKey(text, accesskey);
    Refresh();
    return *this;
}

Pusher& Pusher::SetFont(Font f) {
    font = f;
    font_set = true;
    Refresh();
    return *this;
}

int Pusher::GetVisualState() const {
    return !IsShowEnabled() ? 3 : push || keypush ? 2 : HasMouse() || HasCapture() ? 1 : 0;
}

void Pusher::LeftDown(Point, dword) {
    if (!IsEnabled() || IsReadOnly()) return;
    if (clickfocus && IsWantFocus()) SetFocus();
    push = true;
    RefreshPush();
}

void Pusher::MouseMove(Point p, dword keyflags) {
    if (!IsEnabled()) return;
    bool inside = Rect(GetSize()).Contains(p) && GetMouseLeft();
    bool was = push;
    // Dragging out with the button held lifts the push; coming back restores it only while the
    // control has the capture.
    push = inside && (keyflags & K_MOUSELEFT) && (push || HasCapture());
    if (was != push) RefreshPush();
}

void Pusher::LeftUp(Point p, dword) {
    // Decided before push is cleared, and acted on last, so that callbacks find the control
    // released.
    bool fire = push && Rect(GetSize()).Contains(p);
    push = false;
    RefreshPush();
    if (fire) PerformAction();
}

void Pusher::MouseEnter(Point, dword) { RefreshPush(); }
void Pusher::MouseLeave() { RefreshPush(); }

void Pusher::PerformAction() {
    // WhenPush may destroy the control, so self is tested before Action touches it.
    Ref self(this);
    WhenPush();
    if (self) Action();
}

void Pusher::PseudoPush() {
    if (!IsEnabled()) return;
    PerformAction();
}

void Pusher::EndPush() {
    if (push || keypush) {
        push = keypush = false;
        RefreshPush();
    }
}

bool Pusher::Key(dword key, int) {
    if (!IsEnabled()) return false;
    if (key == K_SPACE || key == (K_DELTA | 0x20)) {
        // Repeated key-downs while the key is held change nothing; the action comes once, on
        // release.
        if (!keypush) {
            keypush = true;
            RefreshPush();
        }
        return true;
    }
    if (key == (K_SPACE | K_KEYUP) || key == (K_DELTA | 0x20 | K_KEYUP)) {
        if (keypush) {
            keypush = false;
            RefreshPush();
            PerformAction();
        }
        return true;
    }
    return false;
}

bool Pusher::HotKey(dword key) {
    // An accesskey of 0 means there is none.
    if (accesskey && IsEnabled() && IsShown() && (key == (K_ALT | K_DELTA | dword(accesskey)))) {
        PseudoPush();
        return true;
    }
    return Ctrl::HotKey(key);
}

void Pusher::LostFocus() {
    // With keypush cleared here, a later key release fires nothing.
    if (keypush) EndPush();
    Refresh();
}

void Pusher::State(int reason) {
    if (reason == ENABLE || reason == SHOW) EndPush();
    Ctrl::State(reason);
}

void Pusher::CancelMode() { EndPush(); }

}  // namespace kit
