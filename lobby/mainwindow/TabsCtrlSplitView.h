#pragma once
// The main window's tab strip: the control library's skinned strip as it is.
#include "ctrls/tabs/TabsCtrl.h"

namespace lobby {

class TabsCtrlSplitView : public ctrls::TabsCtrl {};

}  // namespace lobby
