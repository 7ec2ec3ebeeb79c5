#pragma once
// The edit field's border as a frame, for controls that look like an entry field.
#include "kit/ctrl/CtrlFrame.h"

namespace kit {

// One shared frame painting EditField::StyleDefault's normal edge.
CtrlFrame& EditFieldFrame();

}  // namespace kit
