#include "ctrls/picbutton/AnimateIconButton.h"
#include "ctrls/image/ImageUtil.h"
#include "kit/draw/Draw.h"

namespace ctrls {

void AnimateIconButton::SetIcons(const kit::Image& i, const kit::Image& glow, const kit::Image& disabled, int x, int y) {
    icon = i;
    glow_icon = glow;
    disabled_icon = disabled;
    icon_x = x;
    icon_y = y;
    pulse_interval = 120;
    pulse_steps = 7;
    Pulse();
}

void AnimateIconButton::Pulse() {
    Refresh();
    if (disabled_icon.IsEmpty()) return;
    if (pulse_dir == 0) {
        if (pulse_level < pulse_steps) ++pulse_level;
        else pulse_dir = 1;
    } else {
        if (pulse_level > 0) --pulse_level;
        else pulse_dir = 0;
    }
    pulse_timer.Set(pulse_interval, [this] { Pulse(); });
}

void AnimateIconButton::Paint(kit::Draw& w) {
    PaintButton(w);
    if (VisualState() == 3) {
        w.DrawImage(icon_x, icon_y, disabled_icon);
        return;
    }
    kit::Image pic = glow_icon.IsEmpty() ? icon : imgutil::BlendImages(icon, glow_icon, pulse_level, pulse_steps);
    kit::Point press = IsPushed() ? GetStyle().pressoffset : kit::Point(0, 0);
    w.DrawImage(icon_x + press.x, icon_y + press.y, pic);
}

}  // namespace ctrls
