#pragma once
// The skin's loader of the cell-grid list view: its layout options.
#include "ctrls/list/ListView.h"
#include "skin/controls/KitControls.h"

namespace qvbase {
SKIN_DECLARE_CONTROL(ctrls::ListView);
}  // namespace qvbase
