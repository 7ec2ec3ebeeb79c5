#pragma once
#include <cstddef>
#include <string_view>
#include "kit/image/Image.h"

namespace kit {

// A device-independent bitmap whose info header starts at `header_at`. `bits_at` is where
// the pixels start (0: right after the colour table). An icon's height counts both its
// colour rows and its 1-bit transparency mask that follows them.
Image DecodeDib(std::string_view data, size_t header_at, size_t bits_at, bool icon, int64 maxPixels);

}  // namespace kit
