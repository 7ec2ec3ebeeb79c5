/*
 * Recognises a picture by its first bytes, passes it to the matching decoder and holds the size
 * rule that decoders apply. An unknown format or unreadable file gives an empty image.
 */
#include "kit/image/Raster.h"
#include <fstream>
#include <iterator>

namespace kit {

bool IsImageSizeAllowed(int64 cx, int64 cy, int64 maxPixels) {
    // The sides are checked before the product, which keeps it at 16384 × 16384 or less. 16384 by
    // 4096 is exactly the largest area.
    return cx > 0 && cy > 0 && cx <= kMaxImageSide && cy <= kMaxImageSide && cx * cy <= kMaxImagePixels &&
           cx * cy <= maxPixels;
}

ImageFormat DetectImageFormat(std::string_view d) {
    if (d.starts_with("\x89PNG\r\n\x1a\n")) return ImageFormat::PNG;
    if (d.starts_with("\xff\xd8\xff")) return ImageFormat::JPEG;
    if (d.starts_with("GIF87a") || d.starts_with("GIF89a")) return ImageFormat::GIF;
    if (d.starts_with("BM")) return ImageFormat::BMP;
    // Icons carry type 1 and cursors type 2; both use the same decoder.
    if (d.size() >= 6 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0)
        return ImageFormat::ICO;
    return ImageFormat::Unknown;
}

Image StreamRaster::LoadStringAny(std::string_view data, int64 maxPixels) {
    switch (DetectImageFormat(data)) {
    case ImageFormat::PNG: return DecodePNG(data, maxPixels);
    case ImageFormat::JPEG: return DecodeJPEG(data, maxPixels);
    case ImageFormat::GIF: return DecodeGIF(data, maxPixels);
    case ImageFormat::BMP: return DecodeBMP(data, maxPixels);
    case ImageFormat::ICO: return DecodeICO(data, maxPixels);
    case ImageFormat::Unknown: break;
    }
    return Image();
}

Image StreamRaster::LoadFileAny(const String& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Image();
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadStringAny(data);
}

}  // namespace kit
