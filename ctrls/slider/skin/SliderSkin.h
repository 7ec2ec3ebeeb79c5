#pragma once
// The skin's readers of the image slider: its style record and its loader.
#include "ctrls/slider/ImageSlider.h"
#include "skin/controls/KitControls.h"

namespace qvbase {
SKIN_DECLARE_RECORD(ctrls::ImageSlider::Style);
SKIN_DECLARE_CONTROL(ctrls::ImageSlider);
}  // namespace qvbase
