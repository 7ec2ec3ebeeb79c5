// BMP files and the bitmaps inside icons: 1, 4, 8, 16, 24 and 32 bits per pixel,
// uncompressed or with bit-field masks. Run-length compressed files are refused.
#include <bit>
#include <cstdint>
#include <vector>
#include "kit/image/ByteReader.h"
#include "kit/image/Dib.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/Raster.h"

namespace kit {
namespace {

enum : std::uint32_t { kRgb = 0, kBitFields = 3, kAlphaBitFields = 6 };

// Scales a masked bit field to 0..255. Mask 0x7c00 gives shift 10 and max 31, so a field value of
// 16 becomes 16 * 255 / 31 = 131 and 31 becomes 255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (!m) return;
        shift = std::countr_zero(m);
        max = (m >> shift);
        // Just a value of the form 2^n - 1 shares no bit with its successor. Mask 0xf0f0 gives
        // 0xf0f, and 0xf0f & 0xf10 is not 0, so the channel reads as 0.
        if (max & (max + 1)) max = 0;   // not a contiguous run of bits: unusable
    }
    std::uint8_t Get(std::uint32_t px) const {
        if (!max) return 0;
        return std::uint8_t(((px & mask) >> shift) * 255 / max);
    }
};

struct Header {
    std::int64_t width = 0, height = 0;
    int bpp = 0;
    std::uint32_t compression = kRgb, colors = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    bool core = false;
};

// Leaves the reader where the palette starts, or the pixels if there is none. Short data yields
// zeros until the ok() check at the end.
bool ReadHeader(ByteReader& in, Header& h) {
    std::uint32_t size = in.U32();
    // The 12-byte core header has 16-bit sizes, no compression field and three-byte palette
    // entries.
    if (size == 12) {
        h.core = true;
        h.width = in.U16();
        h.height = std::int16_t(in.U16());
        in.U16();
        h.bpp = in.U16();
        return in.ok();
    }
    if (size < 40) return false;
    // The four size bytes are already read, so this is the header's own start, from which its end
    // is found below.
    size_t start = in.Pos() - 4;
    h.width = in.I32();
    h.height = in.I32();
    in.U16();
    h.bpp = in.U16();
    h.compression = in.U32();
    in.Skip(12);
    h.colors = in.U32();
    in.U32();
    // Headers from 52 bytes hold the masks themselves, with alpha from 56; after a shorter header
    // they follow it, when the compression calls for them.
    if (size >= 52) {
        for (int i = 0; i < (size >= 56 ? 4 : 3); i++) h.masks[i] = in.U32();
        in.Seek(start + size);
    } else if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
        for (int i = 0; i < (h.compression == kAlphaBitFields ? 4 : 3); i++) h.masks[i] = in.U32();
    }
    return in.ok();
}

}  // namespace

// Gives an empty Image on any refusal. A bits_at of 0 means that the pixels directly follow the
// header, masks and palette.
Image DecodeDib(std::string_view data, size_t header_at, size_t bits_at, bool icon, int64 maxPixels) {
    ByteReader in(data, header_at);
    Header h;
    if (!ReadHeader(in, h)) return Image();
    bool bottom_up = h.height > 0;
    // In 64 bits, so negating the smallest 32-bit height cannot overflow.
    std::int64_t height = bottom_up ? h.height : -h.height;
    if (icon) {
        if (!bottom_up) return Image();
        // An icon's stored height counts the colour rows and the mask rows: 64 means a 32-row
        // image.
        height /= 2;
    }
    if (!IsImageSizeAllowed(h.width, height, maxPixels)) return Image();
    int bpp = h.bpp;
    bool fields = h.compression == kBitFields || h.compression == kAlphaBitFields;
    if (!(h.compression == kRgb || (fields && (bpp == 16 || bpp == 32)))) return Image();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return Image();

    std::vector<RGBA> palette;
    if (bpp <= 8) {
        // A count of 0 means the full palette, such as 16 entries for 4 bits.
        std::uint32_t n = h.colors ? h.colors : (1u << bpp);
        if (n > 256) return Image();
        palette.resize(n);
        for (RGBA& p : palette) {
            p.b = in.U8();
            p.g = in.U8();
            p.r = in.U8();
            p.a = 255;
            if (!h.core) in.U8();
        }
        if (!in.ok()) return Image();
    }
    // Without bit-field compression the layout is fixed, so masks read from a long header are
    // replaced: 5-5-5 without alpha for 16 bits, 8-8-8-8 for 32.
    if (!fields) {
        if (bpp == 16) { h.masks[0] = 0x7c00; h.masks[1] = 0x03e0; h.masks[2] = 0x001f; h.masks[3] = 0; }
        if (bpp == 32) { h.masks[0] = 0xff0000; h.masks[1] = 0xff00; h.masks[2] = 0xff; h.masks[3] = 0xff000000; }
    }
    Channel ch[4] = {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2]), Channel(h.masks[3])};

    int cx = int(h.width), cy = int(height);
    // Rows are padded to four bytes: 10 pixels of 24 bits take 30 bytes, and (240 + 31) / 32 * 4 =
    // 32.
    size_t stride = (size_t(cx) * size_t(bpp) + 31) / 32 * 4;
    size_t start = bits_at ? bits_at : in.Pos();
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (start > data.size() || stride * size_t(cy) > data.size() - start) return Image();
    const auto* bits = reinterpret_cast<const std::uint8_t*>(data.data()) + start;

    ImageBuffer b(cx, cy);
    bool any_alpha = false;
    for (int y = 0; y < cy; y++) {
        const std::uint8_t* s = bits + stride * size_t(y);
        RGBA* d = b[bottom_up ? cy - 1 - y : y];
        for (int x = 0; x < cx; x++) {
            if (bpp <= 8) {
                int per = 8 / bpp;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 5 reads byte 2 with
                // shift 0, the low half.
                int v = (s[x / per] >> ((per - 1 - x % per) * bpp)) & ((1 << bpp) - 1);
                // An index past a shortened palette gives opaque black.
                d[x] = size_t(v) < palette.size() ? palette[size_t(v)] : RGBA{0, 0, 0, 255};
            } else if (bpp == 24) {
                d[x] = RGBA{s[x * 3], s[x * 3 + 1], s[x * 3 + 2], 255};
            } else {
                std::uint32_t px = bpp == 16 ? std::uint32_t(s[x * 2] | s[x * 2 + 1] << 8)
                                             : std::uint32_t(s[x * 4]) | std::uint32_t(s[x * 4 + 1]) << 8 |
                                                   std::uint32_t(s[x * 4 + 2]) << 16 | std::uint32_t(s[x * 4 + 3]) << 24;
                // The initialiser runs blue, green, red, alpha, while the masks are ordered red
                // first.
                d[x] = RGBA{ch[2].Get(px), ch[1].Get(px), ch[0].Get(px), h.masks[3] ? ch[3].Get(px) : std::uint8_t(255)};
                any_alpha |= h.masks[3] && d[x].a;
            }
        }
    }
    // A 32-bit bitmap whose alpha bytes are all zero means an opaque one.
    if (h.masks[3] && !any_alpha)
        for (int i = 0; i < b.GetLength(); i++) b.Begin()[i].a = 255;

    // Real alpha in a 32-bit icon takes precedence over the mask; other icons get their
    // transparency from the one-bit mask after the colour rows.
    if (icon && !(bpp == 32 && any_alpha)) {
        size_t mask_stride = (size_t(cx) + 31) / 32 * 4;
        size_t mask_at = start + stride * size_t(cy);
        if (mask_at <= data.size() && mask_stride * size_t(cy) <= data.size() - mask_at) {
            const auto* mask = reinterpret_cast<const std::uint8_t*>(data.data()) + mask_at;
            for (int y = 0; y < cy; y++) {
                const std::uint8_t* m = mask + mask_stride * size_t(y);
                // Flipped without a test, as top-down icons were refused above.
                RGBA* d = b[cy - 1 - y];
                for (int x = 0; x < cx; x++)
                    if (m[x / 8] & (0x80 >> (x % 8))) d[x] = RGBA{};
            }
        } else if (bpp != 32) {
            return Image();   // an icon below 32 bits needs its mask
        }
    }
    // Comes last, because the colours must be scaled by the alpha left after the opaque fix and
    // the mask.
    b.Premultiply();
    return Image(b);
}

Image DecodeBMP(std::string_view data, int64 maxPixels) {
    ByteReader in(data);
    // The letters "BM" read as a little-endian number.
    if (in.U16() != 0x4d42) return Image();
    in.U32();
    in.U32();
    std::uint32_t bits_at = in.U32();
    // 26 is the 14-byte file header plus the smallest bitmap header of 12. It also keeps bits_at
    // from being 0, which DecodeDib would take as "right after the header".
    if (!in.ok() || bits_at < 26 || bits_at >= data.size()) return Image();
    return DecodeDib(data, 14, bits_at, false, maxPixels);
}

}  // namespace kit
