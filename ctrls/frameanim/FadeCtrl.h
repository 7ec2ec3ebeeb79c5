#pragma once
// A picture in a pop-up window that fades in, stays, fades out and then deletes itself,
// telling its owner when it is done. The owner makes it with new, sets `image` and WhenDone,
// opens it as a pop-up and calls Start.
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

class FadeCtrl : public kit::Ctrl {
public:
    // hold: ms fully faded in; interval: ms between opacity steps; steps: steps of one fade;
    // max_alpha: the opacity reached (0 to 255).
    FadeCtrl(int hold, int interval, int steps, int max_alpha);

    void Paint(kit::Draw& w) override;

    // Opacity 0, then the first step at once.
    void Start();
    // Ends at once: WhenDone, then the control deletes itself.
    void Finish();

    enum Phase { FADING_IN, HOLDING, FADING_OUT };
    int GetPhase() const { return phase; }
    // The window opacity set last.
    int GetAlpha() const { return alpha; }

    kit::Callback WhenDone;   // once, just before the control deletes itself
    kit::Image image;         // the picture, stretched over the control

private:
    void Step();
    void SetOpacity(int a);
    void End();
    // Cuts the window to the picture's visible pixels when it has transparent ones: window
    // opacity is uniform, and without a compositor it is not shown at all.
    void ShapeToPicture();

    kit::TimeCallback fade_timer;   // dies with the control
    int interval, steps, counter = 0, hold, max_alpha;
    int phase = FADING_IN;
    int alpha = 255;
};

}  // namespace ctrls
