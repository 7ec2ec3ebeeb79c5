/*
 * Eases the four edges of a control's rectangle separately on each step; with equal start and end
 * rectangles IsValid is false, so the first tick deletes the animator.
 */
#include "ctrls/animation/MotionAnimator.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

MotionAnimator::MotionAnimator(kit::Ctrl& c, Easing e)
    : Animator(&c), easing(e ? std::move(e) : Easing(LinearEasing)), from(c.GetRect()), to(c.GetRect()) {}

bool MotionAnimator::IsValid() const { return Animator::IsValid() && from != to; }

void MotionAnimator::Step() {
    kit::Ctrl* c = GetCtrl();
    if (!c) return;
    c->SetRect(kit::Rect(easing(from.left, to.left, step, steps), easing(from.top, to.top, step, steps),
                         easing(from.right, to.right, step, steps), easing(from.bottom, to.bottom, step, steps)));
    c->Refresh();
}

}  // namespace ctrls
