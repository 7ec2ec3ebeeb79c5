#pragma once
// Bookkeeping shared by the control's source files; not for users of the kit.
#include <functional>
#include <memory>
#include <vector>
#include "kit/ctrl/Ctrl.h"
#include "kit/native/WindowMessage.h"

namespace kit {

struct Ctrl::Inbox {
    const LinkTable* table = nullptr;
    unsigned side = 0;
    std::unique_ptr<MessageEndpoint> endpoint;
};

}  // namespace kit

namespace kit::internal {

// Drops every reference the kit keeps to a control that is being destroyed.
void ForgetCtrl(Ctrl* c);
// True while the host reports a new rectangle for this top control (do not echo it back).
bool InHostConfigure(const Ctrl* top);
void SetInHostConfigure(const Ctrl* top);
// Top controls with a native window, in opening order.
std::vector<Ctrl*>& TopCtrls();
// Asks the loop to run deferred deletes soon.
void ScheduleDeferredDeletes();
// Runs the loop until `until` closes, *stop turns true or EndLoop ends it.
void RunLoop(Ctrl* until, const bool* stop);
int& LoopDepth();
// Modal windows, innermost last; input to other windows is dropped while one runs.
std::vector<Ctrl*>& ModalStack();
bool IsBlockedByModal(Ctrl* top);
// The window running the kit's move or size loop takes no input meanwhile; the left button's
// release reaching it ends the loop (a press queued behind the release is the next click's,
// though the pointer is down again by then).
extern Ctrl* move_loop_top;
extern bool move_loop_released;
// Places the native child windows of a top control over their controls again.
void SyncNativeChildren(Ctrl* top);
Ctrl* FindNativeChild(Hwnd hwnd);
// Paints the blinking caret of the focused control over a top control's painting.
void PaintCaret(Ctrl* top, Draw& w);
// The control holding the pointer: by SetCapture or by the press in progress.
Ctrl* PointerOwner();
// While a HoldBack is active, keeps a window's input event to hand on when it ends (answers
// true); otherwise answers false and the caller handles the event now.
bool KeepInput(std::function<void()> event);
// Tells the input method where the focused control's caret is.
void SyncInputCursor(Ctrl* c);

}  // namespace kit::internal
