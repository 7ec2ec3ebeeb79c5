#include "ctrls/animation/Easing.h"
#include <cstdint>

namespace ctrls {

// Integer arithmetic truncating toward zero, done in 64 bits so that large spans cannot
// overflow; within int range the results are those of 32-bit arithmetic. A run of no steps
// is already at its end.

int LinearEasing(int from, int to, int step, int steps) {
    if (steps <= 0) return to;
    std::int64_t a = from, b = to;
    return int(a + ((b - a) * step) / steps);
}

int EaseInOut(int from, int to, int step, int steps) {
    if (steps <= 0) return to;
    std::int64_t a = from, b = to, c = step, d = steps;
    if (2 * c <= d) return int(a + ((2 * (b - a)) * (c * c)) / (d * d));
    std::int64_t e = d - c;
    return int(b - ((2 * (b - a)) * (e * e)) / (d * d));
}

int EaseInOutOvershoot(int from, int to, int step, int steps) {
    if (steps <= 4) return EaseInOut(from, to, step, steps);
    if (step == steps) return to;
    int d = steps - 3;
    if (step > d) {
        std::int64_t a = from, b = to;
        return int(b + (b - a) / (std::int64_t(d) * d * (step - d)));
    }
    return EaseInOut(from, to, step, d);
}

}  // namespace ctrls
