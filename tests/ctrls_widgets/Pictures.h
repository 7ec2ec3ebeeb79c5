#pragma once
// Pictures drawn in code for the widget gallery, so it needs no files.
#include <vector>
#include "kit/core/Color.h"
#include "kit/image/Image.h"

namespace ctrls::gallery {

// A rounded button look from top to bottom colour, painted nine-part (corners of 5 pixels).
kit::Image ButtonLook(kit::Color top, kit::Color bottom, kit::Color border);
// Twelve frames of a spinner of n pixels: a ring of dots, one bright.
std::vector<kit::Image> SpinnerFrames(int n);
// A round icon of n pixels.
kit::Image Disc(int n, kit::Color c);
// A portrait-like picture: a face on a coloured ground.
kit::Image Portrait(int cx, int cy, kit::Color ground);

}  // namespace ctrls::gallery
