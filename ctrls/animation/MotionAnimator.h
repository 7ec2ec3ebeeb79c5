#pragma once
// Moves and resizes a control from one rectangle to another along an easing curve.
#include "ctrls/animation/Animator.h"
#include "ctrls/animation/Easing.h"
#include "kit/core/Geom.h"

namespace ctrls {

class MotionAnimator : public Animator {
public:
    // Both rectangles start as the control's present one (parent coordinates). An empty
    // easing moves linearly.
    MotionAnimator(kit::Ctrl& ctrl, Easing easing);

    bool IsValid() const override;   // also: the two rectangles differ
    void Step() override;

    MotionAnimator& SetFromRect(const kit::Rect& r) { from = r; return *this; }
    MotionAnimator& SetToRect(const kit::Rect& r) { to = r; return *this; }
    const kit::Rect& GetFromRect() const { return from; }
    const kit::Rect& GetToRect() const { return to; }

private:
    Easing easing;
    kit::Rect from, to;
};

}  // namespace ctrls
