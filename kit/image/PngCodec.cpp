// PNG decoding and encoding through libpng's memory interface.
#include <png.h>
#include <cstring>
#include "kit/core/Path.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/PNGEncoder.h"
#include "kit/image/PngChunks.h"
#include "kit/image/Raster.h"

namespace kit {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr size_t kChunkFrame = 12;  // length, type, CRC

// The caller must have checked that four bytes follow. The cast matters where char is signed: 0xff
// would otherwise widen to a negative value and spoil the upper bits.
std::uint32_t Be32(std::string_view d, size_t at) {
    auto b = [&](size_t i) { return std::uint32_t(static_cast<unsigned char>(d[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

bool IsPictureChunk(std::string_view type) {
    for (std::string_view kept : {"IHDR", "PLTE", "tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "bKGD", "IDAT", "IEND"})
        if (type == kept) return true;
    return false;
}

}  // namespace

bool ReadPngSize(std::string_view data, std::int64_t& cx, std::int64_t& cy) {
    // Needs 8 + 12 + 13 = 33 bytes, which covers each fixed offset read below: length at 8, type
    // at 12, width at 16 and height at 20.
    if (data.size() < kSignature.size() + kChunkFrame + 13 || !data.starts_with(kSignature) ||
        Be32(data, 8) != 13 || data.substr(12, 4) != "IHDR")
        return false;
    cx = Be32(data, 16);
    cy = Be32(data, 20);
    return true;
}

std::string PngPictureChunks(std::string_view data) {
    std::string out(data.substr(0, kSignature.size()));
    size_t at = out.size();
    while (at < data.size()) {
        // A chunk that runs past the data would have libpng allocate its declared length first.
        if (data.size() - at < kChunkFrame) return std::string();
        const std::uint32_t length = Be32(data, at);
        // Compared by subtraction, which cannot wrap after the check above. With 100 bytes and a
        // chunk at 33, a length of up to 55 fits.
        if (length > data.size() - at - kChunkFrame) return std::string();
        std::string_view chunk = data.substr(at, kChunkFrame + length);
        std::string_view type = chunk.substr(4, 4);
        if (IsPictureChunk(type)) out.append(chunk);
        // Moves on by at least 12 bytes, so even empty chunks bring the loop to its end.
        at += chunk.size();
        if (type == "IEND") return out;
    }
    // The data stopped at a chunk border without IEND; libpng decides whether that is enough.
    return out;
}

Image DecodePNG(std::string_view data, int64 maxPixels) {
    // The declared size is checked before libpng allocates anything.
    std::int64_t cx = 0, cy = 0;
    if (!ReadPngSize(data, cx, cy) || !IsImageSizeAllowed(cx, cy, maxPixels)) return Image();
    // The reader keeps pointing into this string, so it has to live until the read is finished.
    const std::string picture = PngPictureChunks(data);
    if (picture.empty()) return Image();
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, picture.data(), picture.size())) return Image();
    // The buffer is sized from libpng's own numbers, so these are checked as well.
    if (!IsImageSizeAllowed(png.width, png.height, maxPixels)) {
        png_image_free(&png);
        return Image();
    }
    png.format = PNG_FORMAT_BGRA;
    // 16-bit samples with no gAMA or sRGB are sRGB, as every other viewer takes them; libpng
    // would take them as linear and brighten them.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    ImageBuffer b(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, b.Begin(), 0, nullptr)) {
        png_image_free(&png);
        return Image();
    }
    // libpng delivers straight alpha, while the kit's pixels are premultiplied.
    b.Premultiply();
    return Image(b);
}

String PNGEncoder::SaveString(const Image& img) const {
    if (img.IsEmpty()) return String();
    ImageBuffer b(img);
    // A half-transparent white held as 128 at alpha 128 goes back to 255.
    for (int i = 0; i < b.GetLength(); i++) Unmultiply(b.Begin()[i]);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(b.GetWidth());
    png.height = png_uint_32(b.GetHeight());
    png.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // This macro runs the writer without a target just to learn the size; the second call then
    // fills the string.
    if (!png_image_write_get_memory_size(png, size, 0, b.Begin(), 0, nullptr)) return String();
    String out(size_t(size), '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, b.Begin(), 0, nullptr)) return String();
    out.resize(size_t(size));
    return out;
}

bool PNGEncoder::SaveFile(const String& path, const Image& img) const {
    String data = SaveString(img);
    if (data.empty()) return false;
    // The qualifier is needed because the member of the same name hides the free function.
    return kit::SaveFile(path, data);
}

}  // namespace kit
