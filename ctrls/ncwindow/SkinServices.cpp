#include "ctrls/ncwindow/SkinServices.h"
#include "kit/ctrl/TopWindow.h"
#include "skin/colorize/Colorize.h"
#include "skin/tray/TrayAnimation.h"

namespace ctrls {

kit::Image SkinBaseImage() { return skin::GetBaseImage(); }
kit::Color SkinCurColor() { return skin::GetCurColor(); }
int SkinBaseImageMode() { return skin::GetBaseImageMode(); }

void SkinHideToTray(kit::TopWindow& window) { skin::HideToTray(window); }

}  // namespace ctrls
