#include "ctrls/ncwindow/SkinServices.h"
#include "kit/ctrl/Ctrl.h"
#include "skin/colorize/Colorize.h"

namespace ctrls {

kit::Image SkinBaseImage() { return skin::GetBaseImage(); }
kit::Color SkinCurColor() { return skin::GetCurColor(); }
int SkinBaseImageMode() { return skin::GetBaseImageMode(); }

// FIXME: the skin's tray animation is not built yet; until it is, a tool window is hidden
// without one, as the animation does when the desktop has window animation off.
void SkinHideToTray(kit::Ctrl& window) {
    if (window.IsVisible()) window.Hide();
}

}  // namespace ctrls
