#pragma once
#include <functional>
#include "kit/core/Callback.h"
#include "kit/core/Null.h"

namespace kit {

// Time callbacks: actions run on the GUI thread after a delay, each keyed by an address (`id`)
// so that an owner can replace or cancel its own. Every function here may be called from any
// thread; a worker thread hands its result to the GUI thread with PostCallback.
//
// The queue is served by one GLib source on the default main context: whoever iterates that
// context (the kit's event loop, a nested modal loop, or a test calling
// g_main_context_iteration) runs the due callbacks; a call from another thread wakes it.
// Callbacks due at the same moment run in the order they were set. A running callback may
// set, kill or test any callback, itself included; those set while a round runs wait for the
// next round, so one that re-posts itself cannot starve the loop.
//
// Tests drive the queue without a display or a loop: SetTimeCallbackClock(fake) replaces the
// clock, and ProcessTimeCallbacks() runs everything due at the clock's present reading.

// The kit's monotonic millisecond tick (wraps every 2^32 ms); follows SetTimeCallbackClock.
dword msecs();
// Milliseconds since an earlier msecs() reading, correct across the wrap.
inline int msecs(dword from) { return int(msecs() - from); }
inline dword GetTickCount() { return msecs(); }

// Replaces the clock behind msecs() and the queue; an empty function restores the system's
// monotonic clock. Pending callbacks keep their remaining delays across the switch, and the
// clock may run backwards by less than 2^31 ms. The function is called with the queue locked:
// it must not call back into this API.
void SetTimeCallbackClock(std::function<dword()> clock);

// Makes the calling thread the GUI thread; only the first call counts. Until then the process's
// main thread is the GUI thread. The GUI thread is the one that iterates the GLib default
// context; setting a callback from it needs no wake-up of the loop.
void InitGuiThread();
bool IsGuiThread();

// Runs cb after delay_ms. A negative delay repeats cb every -delay_ms until killed. A null id
// cannot be killed or found later.
void SetTimeCallback(int delay_ms, Callback cb, void* id = nullptr);
// Removes every pending callback with this id (a null id removes nothing). From another thread
// it cannot stop a callback the GUI thread has already started.
void KillTimeCallback(void* id);
// Removes the callbacks whose ids lie in [begin, end): those of one object's members.
void KillTimeCallbacks(void* begin, void* end);
bool ExistsTimeCallback(void* id);
// Kill then set: re-arms the id's callback.
void KillSetTimeCallback(int delay_ms, Callback cb, void* id);
// Runs cb as soon as the GUI thread's loop gets to it.
void PostCallback(Callback cb, void* id = nullptr);
inline void KillPostCallback(void* id) { KillTimeCallback(id); }

// While held (calls nest), the loop runs no time or posted callback; they wait, in order, and
// run once the last hold is released. For a wait that must run the loop for a platform's
// sake (see kit::HoldBack). GUI thread only.
void HoldTimeCallbacks();
void ReleaseTimeCallbacks();

// Runs every callback due now on the calling thread; answers how many ran. The GLib source
// calls this; tests call it directly.
int ProcessTimeCallbacks();
// Milliseconds until the earliest pending callback is due (0 when one is due now); -1 when the
// queue is empty.
int GetTimeCallbackDelay();
int GetTimeCallbackCount();
// Attaches the queue's source to the GLib default main context; done by the first Set or Post.
void AttachTimeCallbacks();

// An owner's own callback, keyed by this object; killed when the object dies.
class TimeCallback : NoCopy {
public:
    ~TimeCallback() { Kill(); }
    void Set(int delay_ms, Callback cb) { KillSetTimeCallback(delay_ms, std::move(cb), this); }
    void Post(Callback cb) { Kill(); PostCallback(std::move(cb), this); }
    void Kill() { KillTimeCallback(this); }
    void KillSet(int delay_ms, Callback cb) { Set(delay_ms, std::move(cb)); }
    bool Exists() const { return ExistsTimeCallback(const_cast<TimeCallback*>(this)); }
};

}  // namespace kit
