#pragma once
// The skin's loader of the animated picture button: the kit button's loader under its own
// default node "AnimatePicButton".
#include "ctrls/picbutton/AnimatePicButton.h"
#include "skin/controls/KitControls.h"

namespace qvbase {
SKIN_DECLARE_CONTROL(ctrls::AnimatePicButton);
}  // namespace qvbase
