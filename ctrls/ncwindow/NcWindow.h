#pragma once
// The common base of the lobby's windows: the custom frame with the kit's push buttons as
// caption buttons.
#include "ctrls/ncwindow/NcWindowT.h"
#include "kit/ctrls/Button.h"

namespace ctrls {

extern template class NcWindowT<kit::Button>;

class NcWindow : public NcWindowT<kit::Button> {};

}  // namespace ctrls
