#pragma once
// The skin's readers of the tab strip and the page switcher: the strip's side, their style
// records and their loaders.
#include "ctrls/tabs/PagingCtrl.h"
#include "ctrls/tabs/TabsCtrl.h"
#include "skin/controls/KitControls.h"

namespace qvbase {

// A direction word, whole and with case: "left" 2, "top" 0, "right" 3, "bottom" 1.
template <>
struct DataTraits<ctrls::TabsCtrl::LayoutDirection> {
    static bool Parse(DataLoader& l, const std::string& path, ctrls::TabsCtrl::LayoutDirection& out);
    static const ctrls::TabsCtrl::LayoutDirection& Default();
};

SKIN_DECLARE_RECORD(ctrls::TabsCtrl::Style);
SKIN_DECLARE_RECORD(ctrls::PagingCtrl::Style);
SKIN_DECLARE_CONTROL(ctrls::TabsCtrl);
SKIN_DECLARE_CONTROL(ctrls::PagingCtrl);

}  // namespace qvbase
