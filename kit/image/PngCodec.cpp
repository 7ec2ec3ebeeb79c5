// PNG decoding and encoding through libpng's memory interface.
#include <png.h>
#include <cstring>
#include "kit/core/Path.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/PNGEncoder.h"
#include "kit/image/Raster.h"

namespace kit {

Image DecodePNG(std::string_view data) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return Image();
    if (!IsImageSizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        return Image();
    }
    png.format = PNG_FORMAT_BGRA;
    ImageBuffer b(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, b.Begin(), 0, nullptr)) {
        png_image_free(&png);
        return Image();
    }
    b.Premultiply();
    return Image(b);
}

String PNGEncoder::SaveString(const Image& img) const {
    if (img.IsEmpty()) return String();
    ImageBuffer b(img);
    for (int i = 0; i < b.GetLength(); i++) Unmultiply(b.Begin()[i]);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(b.GetWidth());
    png.height = png_uint_32(b.GetHeight());
    png.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, b.Begin(), 0, nullptr)) return String();
    String out(size_t(size), '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, b.Begin(), 0, nullptr)) return String();
    out.resize(size_t(size));
    return out;
}

bool PNGEncoder::SaveFile(const String& path, const Image& img) const {
    String data = SaveString(img);
    if (data.empty()) return false;
    return kit::SaveFile(path, data);
}

}  // namespace kit
