#pragma once
// A cyclic frame animation: a list of pictures, each shown for its own time (the "waiting"
// spinners).
#include <vector>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

class AnimationCtrl : public kit::Ctrl {
public:
    AnimationCtrl();

    void Paint(kit::Draw& w) override;

    void AddFrame(const kit::Image& img, int ms);
    // From the first frame again.
    void Restart();
    void StopTimer();
    // Restart and show.
    void Play();
    // Stop and hide.
    void Stop();

    int GetFrame() const { return index; }
    int GetFrameCount() const { return int(frames.size()); }
    bool IsPlaying() const { return frame_timer.Exists(); }

private:
    void Advance();

    struct Frame {
        kit::Image img;
        int ms;
    };
    std::vector<Frame> frames;
    int index = 0;
    kit::TimeCallback frame_timer;   // dies with the control
};

}  // namespace ctrls
