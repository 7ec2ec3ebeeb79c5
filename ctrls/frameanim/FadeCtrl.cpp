#include "ctrls/frameanim/FadeCtrl.h"
#include <algorithm>
#include "ctrls/image/ImageUtil.h"
#include "kit/draw/Draw.h"
#include "kit/image/ImageOps.h"

namespace ctrls {

FadeCtrl::FadeCtrl(int hold, int interval, int steps, int max_alpha)
    : interval(std::max(1, interval)), steps(std::max(1, steps)), hold(std::max(0, hold)),
      max_alpha(std::clamp(max_alpha, 0, 255)) {
    Transparent();
}

void FadeCtrl::Paint(kit::Draw& w) {
    if (!image.IsEmpty()) w.DrawImage(kit::Rect(GetSize()), image);
}

void FadeCtrl::SetOpacity(int a) {
    alpha = a;
    SetAlpha(kit::byte(a));
}

void FadeCtrl::ShapeToPicture() {
    kit::Size sz = GetSize();
    if (image.IsEmpty() || sz.cx <= 0 || sz.cy <= 0) return;
    kit::Image shown = image.GetSize() == sz ? image : kit::Rescale(image, sz);
    std::vector<kit::Rect> rects = imgutil::AlphaRangeToRects(shown, 128, 255);
    if (rects.size() == 1 && rects[0] == kit::Rect(sz)) return;   // opaque: nothing to cut
    if (rects.empty()) rects.push_back(kit::Rect(0, 0, 0, 0));
    SetWindowRegion(rects);
}

void FadeCtrl::Start() {
    ShapeToPicture();
    SetOpacity(0);
    Step();
}

void FadeCtrl::Step() {
    switch (phase) {
    case FADING_IN:
        if (++counter > steps) return;   // a stale step after the fade-in changes nothing
        SetOpacity(max_alpha * counter / steps);
        Refresh();
        if (counter == steps) phase = HOLDING;
        fade_timer.Set(interval, [this] { Step(); });
        break;
    case HOLDING:
        phase = FADING_OUT;
        fade_timer.Set(hold, [this] { Step(); });
        break;
    default:
        if (--counter > 0) {
            SetOpacity(max_alpha * counter / steps);
            Refresh();
            fade_timer.Set(interval, [this] { Step(); });
        } else {
            End();
        }
        break;
    }
}

void FadeCtrl::Finish() {
    fade_timer.Kill();
    End();
}

void FadeCtrl::End() {
    kit::Ptr<kit::Ctrl> self(this);
    WhenDone();
    if (self) delete this;   // the owner may have deleted it in WhenDone
}

}  // namespace ctrls
