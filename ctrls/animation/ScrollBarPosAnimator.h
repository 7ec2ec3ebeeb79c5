#pragma once
// Moves a scroll bar's position along an easing curve. Recording mode: an owner glides the
// bar from `from` to `to`, and anyone else moving or resizing the bar ends the glide. Smooth
// mode (AttachSmoothScroll): every user scroll becomes a glide from the old position.
#include "ctrls/animation/Animator.h"
#include "ctrls/animation/Easing.h"

namespace kit {
class ScrollBar;
}

namespace ctrls {

class ScrollBarPosAnimator : public Animator {
public:
    // Ends the bar's other scroll-bar animators and records its total, page and position
    // (`from` starts at the position). An empty easing counts as linear.
    ScrollBarPosAnimator(kit::Ctrl& ctrl, Easing easing);

    kit::Ctrl* GetCtrl() const override;   // the control when it is a scroll bar
    bool IsValid() const override;
    void Step() override;

    // true: records the bar's total, page and position; false: forgets them (smooth mode).
    void RecordState(bool record);
    // Smooth mode: keeps the animator and glides each user scroll of the bar.
    void AttachSmoothScroll();
    // The bar's WhenScroll handler in smooth mode.
    void OnScroll();

    int from = 0, to = 0;
    int rec_total = -1, rec_page = -1, rec_pos = -1;
    bool passive = false;   // only follow the position, never glide

protected:
    // A glide ends exactly at `to`: the last step's value is applied when its time has come.
    void Arrive() override;

private:
    kit::ScrollBar* Bar() const;
    void SetBar(int pos);

    Easing easing;
};

}  // namespace ctrls
