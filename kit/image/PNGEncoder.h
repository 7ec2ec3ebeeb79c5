#pragma once
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace kit {

// Writes 8-bit RGBA PNG files (straight alpha, as the format wants).
class PNGEncoder {
public:
    String SaveString(const Image& img) const;   // empty for an empty image
    bool SaveFile(const String& path, const Image& img) const;
};

}  // namespace kit
