#pragma once
#include <string_view>
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace kit {

// Every decoder refuses images beyond these, before it allocates their pixels. A caller's
// maxPixels can lower the pixel limit (a budget), never raise it.
inline constexpr int kMaxImageSide = 16384;
inline constexpr int64 kMaxImagePixels = int64(64) << 20;
bool IsImageSizeAllowed(int64 cx, int64 cy, int64 maxPixels = kMaxImagePixels);
// A progressive JPEG is refused once it starts a scan past this many: every scan is a pass over
// all of the picture's blocks, and encoders write a dozen or so.
inline constexpr int kMaxJpegScans = 300;

// Decoders: an empty image for anything that is not a complete, well-formed picture of the
// format within the limits. They never read outside the given bytes.
Image DecodePNG(std::string_view data, int64 maxPixels = kMaxImagePixels);
Image DecodeJPEG(std::string_view data, int64 maxPixels = kMaxImagePixels);
Image DecodeBMP(std::string_view data, int64 maxPixels = kMaxImagePixels);
Image DecodeICO(std::string_view data, int64 maxPixels = kMaxImagePixels);   // the largest picture of the icon or cursor
Image DecodeGIF(std::string_view data, int64 maxPixels = kMaxImagePixels);   // the first frame (canvas and frame each within)

// Which decoder a picture needs, told by its first bytes.
enum class ImageFormat { Unknown, PNG, JPEG, BMP, ICO, GIF };
ImageFormat DetectImageFormat(std::string_view data);

struct StreamRaster {
    // Any supported format; empty when none decodes it.
    static Image LoadStringAny(std::string_view data, int64 maxPixels = kMaxImagePixels);
    static Image LoadFileAny(const String& path);
};

}  // namespace kit
