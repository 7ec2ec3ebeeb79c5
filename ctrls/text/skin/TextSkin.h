#pragma once
// The skin's readers of the skinned label: its text style record (".normal", ".disabled")
// and the label's loader (the kit's static-text keys, then the node as its text style).
#include "ctrls/text/StaticText.h"
#include "ctrls/text/TextStyle.h"
#include "skin/controls/KitControls.h"

namespace qvbase {
SKIN_DECLARE_RECORD(ctrls::TextStyle);
SKIN_DECLARE_CONTROL(ctrls::StaticText);
}  // namespace qvbase
