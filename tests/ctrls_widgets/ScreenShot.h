#pragma once
// The screen's pixels, read from the X server, as a picture (what a person sees).
#include "kit/core/Geom.h"
#include "kit/image/Image.h"

namespace ctrls::gallery {

// Part r of the root window; empty when the display cannot be read.
kit::Image GrabScreen(const kit::Rect& r);

}  // namespace ctrls::gallery
