#include "ctrls/ncwindow/SkinServices.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

// FIXME: the skin's colourising state and tray animation are not built yet; until they are,
// mask mode paints the skin's default base colour without a texture and a tool window is
// hidden without an animation.
kit::Image SkinBaseImage() { return kit::Image(); }
kit::Color SkinCurColor() { return kit::Color(27, 111, 180); }
int SkinBaseImageMode() { return 0; }
void SkinHideToTray(kit::Ctrl& window) {
    if (window.IsVisible()) window.Hide();
}

}  // namespace ctrls
