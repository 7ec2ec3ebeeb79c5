/*
 * Writes an image as a fixed header followed by its zlib-compressed pixels, and reads it back. The
 * loader checks the header, the size limits and the compressed length before it allocates pixels,
 * and a mismatch gives an empty image.
 */
#include "kit/image/ImageString.h"
#include <zlib.h>
#include <cstdint>
#include "kit/image/ByteReader.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/Raster.h"

namespace kit {
namespace {

constexpr std::string_view kMagic = "KIMG";
constexpr std::uint8_t kVersion = 1;
// Magic, version, width and height, two hot spots, packed length: 33 bytes.
constexpr size_t kHeaderBytes = 4 + 1 + 4 * 2 + 4 * 4 + 4;

// Low byte first whatever the host's order: 258 becomes 02 01 00 00.
void Put32(String& s, std::uint32_t v) {
    for (int i = 0; i < 4; i++) s.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

String StoreImageAsString(const Image& img) {
    if (img.IsEmpty()) return String();
    uLong raw = uLong(img.GetLength()) * 4;
    // The worst-case size, used as output capacity; compress2 replaces it with the real length.
    uLongf packed = compressBound(raw);
    String out;
    out.reserve(kHeaderBytes + packed);
    out.append(kMagic);
    out.push_back(char(kVersion));
    Put32(out, std::uint32_t(img.GetWidth()));
    Put32(out, std::uint32_t(img.GetHeight()));
    Point h1 = img.GetHotSpot(), h2 = img.Get2ndSpot();
    for (int v : {h1.x, h1.y, h2.x, h2.y}) Put32(out, std::uint32_t(v));
    size_t length_at = out.size();
    // Holds the place of the packed length, known only after compression.
    Put32(out, 0);
    out.resize(kHeaderBytes + packed);
    if (compress2(reinterpret_cast<Bytef*>(out.data() + kHeaderBytes), &packed,
                  reinterpret_cast<const Bytef*>(img.Begin()), raw, Z_DEFAULT_COMPRESSION) != Z_OK)
        return String();
    out.resize(kHeaderBytes + packed);
    for (int i = 0; i < 4; i++) out[length_at + size_t(i)] = char((packed >> (8 * i)) & 0xff);
    return out;
}

Image LoadImageFromString(std::string_view data) {
    if (!data.starts_with(kMagic)) return Image();
    ByteReader in(data, kMagic.size());
    if (in.U8() != kVersion) return Image();
    std::uint32_t cx = in.U32(), cy = in.U32();
    int spots[4];
    for (int& v : spots) v = in.I32();
    std::uint32_t packed = in.U32();
    // Demanding exactly the remaining bytes rejects both a cut and a padded string.
    if (!in.ok() || !IsImageSizeAllowed(cx, cy) || packed != in.Left()) return Image();
    ImageBuffer b(static_cast<int>(cx), static_cast<int>(cy));
    // Goes in as the capacity and comes back as the bytes written, so a stream that ends early is
    // rejected too.
    uLongf raw = uLongf(b.GetLength()) * 4;
    if (uncompress(reinterpret_cast<Bytef*>(b.Begin()), &raw, in.Here(), packed) != Z_OK ||
        raw != uLongf(b.GetLength()) * 4)
        return Image();
    // Keep the premultiplied invariant even for a doctored text.
    for (int i = 0; i < b.GetLength(); i++) {
        RGBA& p = b.Begin()[i];
        p.r = std::min(p.r, p.a);
        p.g = std::min(p.g, p.a);
        p.b = std::min(p.b, p.a);
    }
    b.SetHotSpot(Point(spots[0], spots[1]));
    b.Set2ndSpot(Point(spots[2], spots[3]));
    return Image(b);
}

}  // namespace kit
