#include "ctrls/frameanim/AnimationCtrl.h"
#include <algorithm>
#include "kit/draw/ChPaint.h"

namespace ctrls {

AnimationCtrl::AnimationCtrl() { Transparent(); }

void AnimationCtrl::AddFrame(const kit::Image& img, int ms) { frames.push_back({img, ms}); }

// The repaint comes after the index moved, so each picture stays for the time of the frame
// before it.
void AnimationCtrl::Advance() {
    if (frames.empty()) return;
    index = std::clamp(index, 0, int(frames.size()) - 1);
    int t = std::max(1, frames[index].ms);
    Refresh();
    index = (index + 1) % int(frames.size());
    frame_timer.Set(t, [this] { Advance(); });
}

void AnimationCtrl::Restart() {
    frame_timer.Kill();
    index = 0;
    Advance();
}

void AnimationCtrl::StopTimer() { frame_timer.Kill(); }

void AnimationCtrl::Play() {
    Restart();
    Show();
}

void AnimationCtrl::Stop() {
    StopTimer();
    Hide();
}

void AnimationCtrl::Paint(kit::Draw& w) {
    if (frames.empty()) return;
    const kit::Image& img = frames[std::clamp(index, 0, int(frames.size()) - 1)].img;
    kit::ChPaint(w, kit::Rect(img.GetSize()), img);
}

}  // namespace ctrls
