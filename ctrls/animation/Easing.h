#pragma once
// Easing curves: the value for one step of a run of steps from one integer to another.
#include <functional>

namespace ctrls {

// (from, to, step, steps) -> the value at that step.
using Easing = std::function<int(int, int, int, int)>;

// from + (to - from) * step / steps.
int LinearEasing(int from, int to, int step, int steps);
// Quadratic in and out: slow at both ends.
int EaseInOut(int from, int to, int step, int steps);
// EaseInOut over all but the last three steps, which overshoot `to` by a shrinking amount;
// runs of four steps or fewer are plain EaseInOut.
int EaseInOutOvershoot(int from, int to, int step, int steps);

}  // namespace ctrls
