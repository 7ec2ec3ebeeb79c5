#include "ctrls/animation/ValueAnimator.h"

namespace ctrls {

ValueAnimator::ValueAnimator(kit::Ctrl& c, int from, int to, Easing e)
    : Animator(&c), from(from), to(to), easing(std::move(e)) {}

void ValueAnimator::Step() {
    if (!WhenValue) return;
    WhenValue(easing ? easing(from, to, step, steps) : LinearEasing(from, to, step, steps));
}

}  // namespace ctrls
