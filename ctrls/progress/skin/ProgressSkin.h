#pragma once
// The skin's readers of the progress bar: its style record (".bg", ".block") and its loader.
#include "ctrls/progress/ProgressCtrl.h"
#include "skin/controls/KitControls.h"

namespace qvbase {
SKIN_DECLARE_RECORD(ctrls::ProgressCtrl::Style);
SKIN_DECLARE_CONTROL(ctrls::ProgressCtrl);
}  // namespace qvbase
