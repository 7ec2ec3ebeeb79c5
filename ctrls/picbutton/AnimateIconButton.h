#pragma once
// An animated picture button with an icon that pulses between a plain and a glowing picture.
#include "ctrls/picbutton/AnimatePicButton.h"
#include "kit/core/TimeCallback.h"

namespace ctrls {

class AnimateIconButton : public AnimatePicButton {
public:
    AnimateIconButton() = default;

    void Paint(kit::Draw& w) override;

    // The icons and the icon's top-left corner; starts the pulse (120 ms, 7 levels). Without a
    // disabled icon nothing pulses.
    void SetIcons(const kit::Image& icon, const kit::Image& glow, const kit::Image& disabled, int x, int y);
    void Pulse();

    int GetPulseLevel() const { return pulse_level; }
    bool IsPulsing() const { return pulse_timer.Exists(); }

private:
    kit::TimeCallback pulse_timer;   // dies with the button
    kit::Image icon, glow_icon, disabled_icon;
    int pulse_interval = 120;
    int pulse_steps = 7;
    int pulse_dir = 0;   // 0 rising, 1 falling
    int pulse_level = 0;
    int icon_x = 0, icon_y = 0;
};

}  // namespace ctrls
