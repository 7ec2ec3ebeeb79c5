#pragma once
#include <string_view>
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace kit {

// Every decoder refuses images beyond these, before it allocates their pixels.
inline constexpr int kMaxImageSide = 16384;
inline constexpr int64 kMaxImagePixels = int64(64) << 20;
bool IsImageSizeAllowed(int64 cx, int64 cy);

// Decoders: an empty image for anything that is not a complete, well-formed picture of the
// format within the limits. They never read outside the given bytes.
Image DecodePNG(std::string_view data);
Image DecodeJPEG(std::string_view data);
Image DecodeBMP(std::string_view data);
Image DecodeICO(std::string_view data);   // the largest picture of the icon or cursor
Image DecodeGIF(std::string_view data);   // the first frame

// Which decoder a picture needs, told by its first bytes.
enum class ImageFormat { Unknown, PNG, JPEG, BMP, ICO, GIF };
ImageFormat DetectImageFormat(std::string_view data);

struct StreamRaster {
    // Any supported format; empty when none decodes it.
    static Image LoadStringAny(std::string_view data);
    static Image LoadFileAny(const String& path);
};

}  // namespace kit
