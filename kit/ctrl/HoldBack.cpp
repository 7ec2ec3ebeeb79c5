#include "kit/ctrl/HoldBack.h"
#include <deque>
#include <functional>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/CtrlInternal.h"

namespace kit {

namespace {
int holds = 0;
std::deque<std::function<void()>>& KeptInput() {
    static std::deque<std::function<void()>> kept;
    return kept;
}

// Hands the kept input on, one event per loop pass, unless a new hold began meanwhile.
void ReplayKeptInput() {
    if (holds || KeptInput().empty()) return;
    std::function<void()> next = std::move(KeptInput().front());
    KeptInput().pop_front();
    next();
    if (!KeptInput().empty()) PostCallback(ReplayKeptInput, &KeptInput());
}
}  // namespace

HoldBack::HoldBack() {
    ++holds;
    HoldTimeCallbacks();
}

HoldBack::~HoldBack() {
    --holds;
    // Time callbacks run again from the next loop pass; the kept input follows those posted
    // during the hold.
    if (!holds && !KeptInput().empty()) PostCallback(ReplayKeptInput, &KeptInput());
    ReleaseTimeCallbacks();
}

bool HoldBack::Active() { return holds > 0; }

bool internal::KeepInput(std::function<void()> event) {
    if (!holds) return false;
    KeptInput().push_back(std::move(event));
    return true;
}

}  // namespace kit
