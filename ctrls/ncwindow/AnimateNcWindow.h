#pragma once
// The custom-frame window with animated picture buttons as caption buttons: the base of the
// prompt windows.
#include "ctrls/ncwindow/NcWindowT.h"
#include "ctrls/picbutton/AnimatePicButton.h"

namespace ctrls {

extern template class NcWindowT<AnimatePicButton>;

class AnimateNcWindow : public NcWindowT<AnimatePicButton> {};

}  // namespace ctrls
