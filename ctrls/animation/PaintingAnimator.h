#pragma once
// Lets a control's painting follow the animation: the control gets a painter whose Paint
// calls WhenPaint with the current step; each step repaints the control.
#include <memory>
#include "ctrls/animation/Animator.h"
#include "ctrls/animation/Painter.h"
#include "kit/core/Geom.h"
#include "kit/image/Image.h"

namespace kit {
class Draw;
}

namespace ctrls {

class PaintingAnimator : public Animator {
public:
    // twin: the control (a WithTwinBase) holds the painter from WhenStart to WhenFinish;
    // otherwise a WithPainterBase gets it at once.
    PaintingAnimator(kit::Ctrl& ctrl, bool twin);
    // Takes the painter back from the control first, so the control never calls a dead one.
    ~PaintingAnimator() override;

    bool IsValid() const override;   // the control implements one of the painter interfaces
    void Step() override;

    Painter* GetPainter() const { return painter.get(); }

    // (draw, rectangle, step, steps)
    kit::Callback4<kit::Draw&, const kit::Rect&, int, int> WhenPaint;

private:
    std::unique_ptr<Painter> painter;
    bool twin_open = false;   // BeginTwin was called and EndTwin not yet
};

// Paints a picture of the control, taken by Snapshot, with an opacity that follows the step:
// it rises to opaque over the run, or falls to transparent with fade_out.
class ImageFadingAnimator : public PaintingAnimator {
public:
    ImageFadingAnimator(kit::Ctrl& ctrl, bool twin);

    // image = the control painted at its present size.
    void Snapshot();
    // The opacity (0 to 255) painted at step of steps.
    static int Opacity(int step, int steps, bool fade_out);

    bool fade_out = false;
    kit::Image image;

private:
    void PaintFade(kit::Draw& w, const kit::Rect& r, int step, int steps);
};

}  // namespace ctrls
