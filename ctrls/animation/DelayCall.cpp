/*
 * Merges bursts of calls into one callback using two timers, each keyed by the address of its
 * pending flag. Whichever timer fires first cancels the other and clears both flags before the
 * callback runs, so a new Call from inside it starts a fresh burst.
 */
#include "ctrls/animation/DelayCall.h"
#include <algorithm>
#include "kit/core/TimeCallback.h"

namespace ctrls {

DelayCall::~DelayCall() {
    kit::KillTimeCallback(&pending[0]);
    kit::KillTimeCallback(&pending[1]);
}

void DelayCall::Call(int delay, int maxdelay, kit::Callback callback) {
    cb = std::move(callback);
    if (pending[0]) kit::KillTimeCallback(&pending[0]);
    pending[0] = true;
    kit::SetTimeCallback(std::max(1, delay), [this] { OnTimer(0); }, &pending[0]);
    // The maximum-delay timer is not restarted by later calls, so it counts from the burst's first
    // one.
    if (maxdelay < 1 || pending[1]) return;
    pending[1] = true;
    kit::SetTimeCallback(maxdelay, [this] { OnTimer(1); }, &pending[1]);
}

void DelayCall::OnTimer(int which) {
    int other = 1 - which;
    if (pending[other]) kit::KillTimeCallback(&pending[other]);
    pending[0] = pending[1] = false;
    if (cb) {
        kit::Callback run = cb;   // the callback may call Call again or destroy this object
        run();
    }
}

}  // namespace ctrls
