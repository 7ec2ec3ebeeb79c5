/*
 * Instantiates the push-button window template once for the code that uses it.
 */
#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/ncwindow/NcWindowT.inl"

namespace ctrls {

template class NcWindowT<kit::Button>;

}  // namespace ctrls
