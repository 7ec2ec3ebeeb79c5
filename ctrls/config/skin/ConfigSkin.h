#pragma once
// The skin's readers of the skinned check box and the hot-key field: their style records and
// loaders.
#include "ctrls/config/KeyCtrl.h"
#include "ctrls/config/Option.h"
#include "ctrls/text/skin/TextSkin.h"

namespace qvbase {
SKIN_DECLARE_RECORD(ctrls::Option::Style);
SKIN_DECLARE_RECORD(ctrls::KeyCtrl::Style);
SKIN_DECLARE_CONTROL(ctrls::Option);
SKIN_DECLARE_CONTROL(ctrls::KeyCtrl);
}  // namespace qvbase
