#pragma once
// Looks the default style records are built from.
#include "kit/core/Color.h"
#include "kit/image/Image.h"

namespace kit {

// A nine-part border: w pixels of colour c around a transparent centre.
Image BorderLook(Color c, int w = 1);

// A small downward triangle (the alpha matters: drop buttons paint it as a mask).
Image DropArrowImage();

}  // namespace kit
