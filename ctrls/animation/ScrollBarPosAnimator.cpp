#include "ctrls/animation/ScrollBarPosAnimator.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/ScrollBar.h"

namespace ctrls {

namespace {
// When the last user scroll of any bar happened.
kit::dword last_user_scroll = 0;
}  // namespace

ScrollBarPosAnimator::ScrollBarPosAnimator(kit::Ctrl& c, Easing e)
    : Animator(&c), easing(e ? std::move(e) : Easing(LinearEasing)) {
    if (kit::ScrollBar* sb = Bar()) {
        StopAnimators<ScrollBarPosAnimator>(sb, this);
        rec_total = sb->GetTotal();
        rec_page = sb->GetPage();
        from = rec_pos = sb->Get();
    }
}

kit::ScrollBar* ScrollBarPosAnimator::Bar() const { return dynamic_cast<kit::ScrollBar*>(Animator::GetCtrl()); }

kit::Ctrl* ScrollBarPosAnimator::GetCtrl() const { return Bar(); }

bool ScrollBarPosAnimator::IsValid() const {
    kit::ScrollBar* sb = Bar();
    if (!sb) return false;
    if (rec_total < 0) return true;
    return sb->GetTotal() == rec_total && sb->GetPage() == rec_page && sb->Get() == rec_pos;
}

// Moves the bar without taking the move for a user scroll (the bar reports every move).
void ScrollBarPosAnimator::SetBar(int pos) {
    kit::ScrollBar* sb = Bar();
    if (!sb) return;
    bool guard = rec_page == -1;
    if (guard) rec_page = -2;
    kit::Ptr<Animator> self(this);
    sb->Set(pos);
    if (!self) return;
    if (guard) rec_page = -1;
    if (rec_pos >= 0 && (sb = Bar())) rec_pos = sb->Get();
}

void ScrollBarPosAnimator::Step() { SetBar(easing(from, to, step, steps)); }

void ScrollBarPosAnimator::Arrive() { SetBar(to); }

void ScrollBarPosAnimator::RecordState(bool record) {
    kit::ScrollBar* sb = Bar();
    if (record && sb) {
        rec_total = sb->GetTotal();
        rec_page = sb->GetPage();
        rec_pos = sb->Get();
    } else if (!record) {
        rec_total = rec_page = rec_pos = -1;
    }
}

void ScrollBarPosAnimator::AttachSmoothScroll() {
    kit::ScrollBar* sb = Bar();
    if (!sb) return;
    RecordState(false);
    SetAutoDelete(false);
    rec_pos = sb->Get();
    sb->WhenScroll << kit::pteback(static_cast<ScrollBarPosAnimator*>(this), &ScrollBarPosAnimator::OnScroll);
}

void ScrollBarPosAnimator::OnScroll() {
    kit::ScrollBar* sb = Bar();
    if (rec_page >= 0 || !sb) return;
    if (passive) {
        rec_pos = sb->Get();
        return;
    }
    if (rec_page != -1) return;
    rec_page = -2;
    kit::dword now = kit::GetTickCount();
    if (kit::dword(now - last_user_scroll) > 200) {
        last_user_scroll = now;
        to = sb->Get();
        from = rec_pos;
        sb->Set(from);
        rec_page = -1;   // the glide's steps move the bar themselves
        Start();
        return;
    }
    last_user_scroll = now;
    rec_pos = sb->Get();
    Stop(false);
    rec_page = -1;
}

}  // namespace ctrls
