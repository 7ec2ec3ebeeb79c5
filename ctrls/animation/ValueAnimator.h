#pragma once
// Hands an eased integer to a callback at each step.
#include "ctrls/animation/Animator.h"
#include "ctrls/animation/Easing.h"

namespace ctrls {

class ValueAnimator : public Animator {
public:
    // An empty easing counts as linear.
    ValueAnimator(kit::Ctrl& ctrl, int from = 0, int to = 0, Easing easing = LinearEasing);

    void Step() override;

    kit::Callback1<int> WhenValue;
    int from, to;
    Easing easing;
};

}  // namespace ctrls
