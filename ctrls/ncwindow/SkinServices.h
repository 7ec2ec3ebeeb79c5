#pragma once
// What the frame asks of the skin: the colour texture under mask-mode backgrounds and hiding a
// tool window towards the tray.
#include "kit/core/Color.h"
#include "kit/image/Image.h"

namespace kit {
class TopWindow;
}

namespace ctrls {

kit::Image SkinBaseImage();
kit::Color SkinCurColor();
int SkinBaseImageMode();
void SkinHideToTray(kit::TopWindow& window);

}  // namespace ctrls
