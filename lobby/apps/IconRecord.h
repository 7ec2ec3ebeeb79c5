#pragma once
// The bytes of one icon in the icon store: a type byte (3: every pixel opaque, R G B; 4: R G B A,
// straight alpha), width and height, hot spot and second spot (each a 16-bit little-endian
// value), then the pixels row by row from the top as one zlib stream. An empty image is no bytes.

#include <string>
#include <string_view>

#include "kit/image/Image.h"

namespace lobby {

// Sides above this are refused when reading (icons are 16 or 75 pixels).
inline constexpr int kMaxIconSide = 1024;

// Empty for an empty image, and for one with a side above 65,535 that the format cannot hold.
std::string StoreIconImage(const kit::Image& image);
// An empty image for anything but a whole record: type 3 or 4, sides 1..kMaxIconSide, a zlib
// stream that gives exactly width x height x bytes-per-pixel bytes and nothing after it.
kit::Image LoadIconImage(std::string_view bytes);

}  // namespace lobby
