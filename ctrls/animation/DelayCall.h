#pragma once
// Runs a callback once after a burst of calls has been quiet for a while, or at the latest a
// maximum delay after the burst's first call.
#include "kit/core/Callback.h"

namespace ctrls {

class DelayCall {
public:
    DelayCall() = default;
    // Cancels what is pending: the callback never runs after the object is gone.
    ~DelayCall();
    DelayCall(const DelayCall&) = delete;
    DelayCall& operator=(const DelayCall&) = delete;

    // The latest callback wins; it runs delay ms (at least 1) after the last call, or
    // maxdelay ms after the first call of the burst when maxdelay >= 1, whichever is first.
    void Call(int delay, int maxdelay, kit::Callback cb);
    bool IsPending() const { return pending[0] || pending[1]; }

private:
    void OnTimer(int which);

    kit::Callback cb;
    bool pending[2] = {false, false};   // quiet-period timer, maximum-delay timer; each keys its callback
};

}  // namespace ctrls
