#include "ctrls/text/TimeAccumulator.h"
#include "kit/core/TimeCallback.h"

namespace ctrls {

TimeAccumulator::~TimeAccumulator() { kit::KillTimeCallback(this); }

void TimeAccumulator::Touch() {
    if (!start) start = kit::GetTickCount();
    kit::KillSetTimeCallback(delay, [this] { EndPeriod(); }, this);
}

void TimeAccumulator::EndPeriod() {
    if (!start) return;
    kit::dword now = kit::GetTickCount();
    if (start < now) accumulated += int(now - start);
    start = 0;
}

void TimeAccumulator::Reset() {
    start = 0;
    accumulated = 0;
    kit::KillTimeCallback(this);
}

}  // namespace ctrls
