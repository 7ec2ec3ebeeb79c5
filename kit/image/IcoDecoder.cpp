// Windows icons and cursors: the largest entry, stored as a bitmap or as a PNG.
#include <cstdint>
#include "kit/image/ByteReader.h"
#include "kit/image/Dib.h"
#include "kit/image/ImageOps.h"
#include "kit/image/Raster.h"

namespace kit {

// Scans the whole directory first, then decodes just the winning entry; a wrong type, an empty
// directory or a truncated one gives an empty image.
Image DecodeICO(std::string_view data, int64 maxPixels) {
    ByteReader in(data);
    if (in.U16() != 0) return Image();
    std::uint16_t type = in.U16();
    std::uint16_t count = in.U16();
    if (!in.ok() || (type != 1 && type != 2) || count == 0) return Image();
    struct Entry {
        std::int64_t area = -1;
        int bits = 0;
        std::uint32_t size = 0, offset = 0;
        Point hotspot;
    } best;
    for (int i = 0; i < count; i++) {
        int w = in.U8(), h = in.U8();
        in.U8();
        in.U8();
        int planes = in.U16(), bits = in.U16();
        std::uint32_t size = in.U32(), offset = in.U32();
        if (!in.ok()) return Image();
        // A stored side of 0 means 256, so a 0 × 0 entry counts as 65536 pixels and beats 128 ×
        // 128.
        std::int64_t area = std::int64_t(w ? w : 256) * (h ? h : 256);
        // In cursors these two fields hold the hot spot, so depth stays 0 and the first of equally
        // large entries wins.
        int depth = type == 1 ? bits : 0;
        if (area > best.area || (area == best.area && depth > best.bits))
            best = Entry{area, depth, size, offset, type == 2 ? Point(planes, bits) : Point()};
    }
    // The offset is tested first so that the unsigned subtraction cannot wrap.
    if (best.offset >= data.size() || best.size > data.size() - best.offset || best.size < 8) return Image();
    std::string_view entry = data.substr(best.offset, best.size);
    Image img = entry.starts_with("\x89PNG\r\n\x1a\n") ? DecodePNG(entry, maxPixels) : DecodeDib(entry, 0, 0, true, maxPixels);
    if (type == 2 && !img.IsEmpty()) img = WithHotSpot(img, best.hotspot);
    return img;
}

}  // namespace kit
