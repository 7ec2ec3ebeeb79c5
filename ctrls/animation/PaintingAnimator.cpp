#include "ctrls/animation/PaintingAnimator.h"
#include <algorithm>
#include "kit/ctrl/Ctrl.h"
#include "kit/draw/ImageDraw.h"

namespace ctrls {

namespace {
// The painter a painting animator hands out: calls the animator's WhenPaint.
class APainter : public Painter {
public:
    explicit APainter(PaintingAnimator* a) : animator(a) {}
    void Paint(kit::Draw& w, const kit::Rect& r) override {
        if (animator->WhenPaint) animator->WhenPaint(w, r, animator->GetStep(), animator->GetSteps());
    }

private:
    PaintingAnimator* animator;
};
}  // namespace

PaintingAnimator::PaintingAnimator(kit::Ctrl& c, bool twin) : Animator(&c), painter(std::make_unique<APainter>(this)) {
    if (twin && dynamic_cast<WithTwinBase*>(&c)) {
        WhenStart << [this] {
            if (auto* t = dynamic_cast<WithTwinBase*>(GetCtrl())) {
                t->BeginTwin(painter.get());
                twin_open = true;
            }
        };
        WhenFinish << [this] {
            if (auto* t = dynamic_cast<WithTwinBase*>(GetCtrl()); t && twin_open) {
                twin_open = false;
                t->EndTwin();
            }
        };
    } else if (auto* p = dynamic_cast<WithPainterBase*>(&c)) {
        p->SetPainter(painter.get());
    }
}

PaintingAnimator::~PaintingAnimator() {
    // While the control is being destroyed its dynamic type is the bare control: nothing to do.
    kit::Ctrl* c = GetCtrl();
    if (auto* t = dynamic_cast<WithTwinBase*>(c); t && twin_open) t->EndTwin();
    else if (auto* p = dynamic_cast<WithPainterBase*>(c)) p->SetPainter(nullptr);
}

bool PaintingAnimator::IsValid() const {
    kit::Ctrl* c = GetCtrl();
    return c && (dynamic_cast<WithPainterBase*>(c) || dynamic_cast<WithTwinBase*>(c));
}

void PaintingAnimator::Step() {
    if (kit::Ctrl* c = GetCtrl()) c->Refresh();
}

ImageFadingAnimator::ImageFadingAnimator(kit::Ctrl& c, bool twin) : PaintingAnimator(c, twin) {
    WhenPaint << [this](kit::Draw& w, const kit::Rect& r, int step, int steps) { PaintFade(w, r, step, steps); };
}

void ImageFadingAnimator::Snapshot() {
    kit::Ctrl* c = GetCtrl();
    if (!c) return;
    kit::ImageDraw iw(c->GetSize());
    c->DrawCtrl(iw, 0, 0);
    image = iw;
}

// Step k of n shows (k + 1) / n of the way: the first step already differs from the start
// and the last one reaches full opacity (or nothing, fading out).
int ImageFadingAnimator::Opacity(int step, int steps, bool fade_out) {
    if (steps <= 0) return fade_out ? 0 : 255;
    int k = std::clamp(step, 0, steps - 1);
    return fade_out ? 255 * (steps - 1 - k) / steps : 255 * (k + 1) / steps;
}

void ImageFadingAnimator::PaintFade(kit::Draw& w, const kit::Rect& r, int step, int steps) {
    kit::Size sz = r.GetSize();
    if (sz.cx <= 0 || sz.cy <= 0 || image.IsEmpty()) return;
    kit::ImageDraw iw(sz);
    iw.DrawImage(0, 0, sz.cx, sz.cy, image);
    int a = Opacity(step, steps, fade_out);
    iw.Alpha().DrawRect(0, 0, sz.cx, sz.cy, kit::Color(a, a, a));
    w.DrawImage(r.left, r.top, kit::Image(iw));
}

}  // namespace ctrls
