#include "ctrls/ncwindow/AnimateNcWindow.h"
#include "ctrls/ncwindow/NcWindowT.inl"

namespace ctrls {

template class NcWindowT<AnimatePicButton>;

}  // namespace ctrls
