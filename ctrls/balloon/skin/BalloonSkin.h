#pragma once
// The skin's readers of the balloon: its style record and its loader.
#include "ctrls/balloon/BalloonCtrl.h"
#include "skin/controls/KitControls.h"

namespace qvbase {
SKIN_DECLARE_RECORD(ctrls::BalloonCtrl::Style);
SKIN_DECLARE_CONTROL(ctrls::BalloonCtrl);
}  // namespace qvbase
