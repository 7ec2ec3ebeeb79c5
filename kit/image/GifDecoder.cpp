// GIF: the first frame, composed on a transparent canvas of the logical screen size.
#include <cstdint>
#include <vector>
#include "kit/image/ByteReader.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/Raster.h"

namespace kit {
namespace {

bool ReadPalette(ByteReader& in, int flags, std::vector<RGBA>& palette) {
    int n = 2 << (flags & 7);
    palette.resize(size_t(n));
    for (RGBA& p : palette) {
        p.r = in.U8();
        p.g = in.U8();
        p.b = in.U8();
        p.a = 255;
    }
    return in.ok();
}

// The concatenated data sub-blocks of one image.
bool ReadSubBlocks(ByteReader& in, std::vector<std::uint8_t>& out) {
    for (;;) {
        int n = in.U8();
        if (!in.ok()) return false;
        if (n == 0) return true;
        if (size_t(n) > in.Left()) return false;
        out.insert(out.end(), in.Here(), in.Here() + n);
        in.Skip(size_t(n));
    }
}

// Variable-width LZW as GIF uses it; hands up to `count` indices in order to put(i, index).
// Returns the number of indices handed over.
template <class Put>
size_t DecodeLzw(const std::vector<std::uint8_t>& src, int min_bits, size_t count, Put put) {
    if (min_bits < 2 || min_bits > 11) return 0;
    const int clear = 1 << min_bits, end = clear + 1;
    std::vector<std::uint16_t> prefix(4096);
    std::vector<std::uint8_t> suffix(4096), stack(4097);
    int bits = min_bits + 1, next = clear + 2, prev = -1;
    std::uint8_t first = 0;
    std::uint32_t acc = 0;
    int acc_bits = 0;
    size_t at = 0, written = 0;
    for (int i = 0; i < clear; i++) suffix[size_t(i)] = std::uint8_t(i);
    while (written < count) {
        while (acc_bits < bits) {
            if (at >= src.size()) return written;
            acc |= std::uint32_t(src[at++]) << acc_bits;
            acc_bits += 8;
        }
        int code = int(acc & ((1u << bits) - 1));
        acc >>= bits;
        acc_bits -= bits;
        if (code == clear) {
            bits = min_bits + 1;
            next = clear + 2;
            prev = -1;
            continue;
        }
        if (code == end) return written;
        if (prev < 0) {
            if (code >= clear) return written;
            first = std::uint8_t(code);
            put(written++, first);
            prev = code;
            continue;
        }
        int c = code;
        size_t sp = 0;
        if (code > next || (code == next && next >= 4096)) return written;   // corrupt stream
        if (code == next) {
            stack[sp++] = first;
            c = prev;
        }
        while (c >= clear) {
            if (sp >= stack.size() - 1) return written;
            stack[sp++] = suffix[size_t(c)];
            c = prefix[size_t(c)];
        }
        stack[sp++] = first = std::uint8_t(c);
        while (sp && written < count) put(written++, stack[--sp]);
        if (next < 4096) {
            prefix[size_t(next)] = std::uint16_t(prev);
            suffix[size_t(next)] = first;
            next++;
            if (next == (1 << bits) && bits < 12) bits++;
        }
        prev = code;
    }
    return written;
}

}  // namespace

// Every size is checked against the caps before anything is allocated for it; the indices go
// straight onto the canvas, so a frame costs no buffer of its declared size.
Image DecodeGIF(std::string_view data, int64 maxPixels) {
    if (!(data.starts_with("GIF87a") || data.starts_with("GIF89a"))) return Image();
    ByteReader in(data, 6);
    int sw = in.U16(), sh = in.U16(), flags = in.U8();
    in.U8();  // background colour
    in.U8();  // aspect ratio
    if (!in.ok() || !IsImageSizeAllowed(sw, sh, maxPixels)) return Image();
    std::vector<RGBA> global;
    if ((flags & 0x80) && !ReadPalette(in, flags, global)) return Image();
    int transparent = -1;
    for (;;) {
        int kind = in.U8();
        if (!in.ok() || kind == 0x3b) return Image();
        if (kind == 0x21) {
            int label = in.U8();
            std::vector<std::uint8_t> ext;
            if (!ReadSubBlocks(in, ext)) return Image();
            if (label == 0xf9 && ext.size() >= 4 && (ext[0] & 1)) transparent = ext[3];
            continue;
        }
        if (kind != 0x2c) return Image();
        int left = in.U16(), top = in.U16(), w = in.U16(), h = in.U16(), iflags = in.U8();
        if (!in.ok() || !IsImageSizeAllowed(w, h, maxPixels)) return Image();
        std::vector<RGBA> local;
        if ((iflags & 0x80) && !ReadPalette(in, iflags, local)) return Image();
        const std::vector<RGBA>& palette = (iflags & 0x80) ? local : global;
        int min_bits = in.U8();
        std::vector<std::uint8_t> lzw;
        if (!in.ok() || !ReadSubBlocks(in, lzw) || palette.empty()) return Image();
        // Rows in storage order; interlaced images store every 8th row, then the 4th, 2nd, 1st.
        std::vector<int> rows;
        rows.reserve(size_t(h));
        if (iflags & 0x40) {
            for (int pass = 0; pass < 4; pass++) {
                static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
                for (int y = start[pass]; y < h; y += step[pass]) rows.push_back(y);
            }
        } else {
            for (int y = 0; y < h; y++) rows.push_back(y);
        }
        // Indices the stream does not supply stay transparent, so a short stream shows what it has.
        ImageBuffer b;
        size_t got = DecodeLzw(lzw, min_bits, size_t(w) * size_t(h), [&](size_t i, int v) {
            if (b.IsEmpty()) b.Create(sw, sh);
            int x = left + int(i % size_t(w)), y = top + rows[i / size_t(w)];
            if (x >= sw || y >= sh || v == transparent || size_t(v) >= palette.size()) return;
            b[y][x] = palette[size_t(v)];
        });
        if (got == 0) return Image();
        return Image(b);
    }
}

}  // namespace kit
