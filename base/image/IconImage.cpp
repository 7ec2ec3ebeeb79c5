#include "base/image/IconImage.h"
#include <cstdint>
#include <cstdlib>
#include <string>
#include "kit/image/ImageOps.h"
#include "kit/image/Raster.h"

namespace qvbase {

namespace {

unsigned U16(std::string_view d, size_t at) {
    return static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8;
}

}  // namespace

kit::Image DecodeIconOfDefaultSize(std::string_view data, kit::int64 maxPixels) {
    constexpr size_t kHeader = 6, kEntry = 16;
    if (data.size() < kHeader || U16(data, 0) != 0 || U16(data, 2) != 1) return kit::Image();
    const unsigned count = U16(data, 4);
    if (count == 0 || data.size() < kHeader + count * kEntry) return kit::Image();
    size_t best = 0;
    int bestDistance = -1, bestDepth = -1;
    for (unsigned i = 0; i < count; ++i) {
        const size_t at = kHeader + i * kEntry;
        int w = static_cast<unsigned char>(data[at]), h = static_cast<unsigned char>(data[at + 1]);
        if (w == 0) w = 256;
        if (h == 0) h = 256;
        const int distance = std::abs(w - kDefaultIconSide) + std::abs(h - kDefaultIconSide);
        const int depth = static_cast<int>(U16(data, at + 6));
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
            best = at;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    // An icon file holding only the chosen entry, for the kit's decoder.
    std::string single(data.substr(0, kHeader));
    single[4] = 1;
    single[5] = 0;
    std::string entry(data.substr(best, kEntry));
    const uint32_t size = static_cast<unsigned char>(entry[8]) | static_cast<unsigned char>(entry[9]) << 8 |
                          static_cast<unsigned char>(entry[10]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(entry[11])) << 24;
    const uint32_t offset = static_cast<unsigned char>(entry[12]) | static_cast<unsigned char>(entry[13]) << 8 |
                            static_cast<unsigned char>(entry[14]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(entry[15])) << 24;
    if (offset >= data.size() || size > data.size() - offset) return kit::Image();
    const uint32_t newOffset = kHeader + kEntry;
    for (int b = 0; b < 4; ++b) entry[12 + b] = static_cast<char>((newOffset >> (8 * b)) & 0xff);
    single += entry;
    single.append(data.substr(offset, size));
    kit::Image image = kit::DecodeICO(single, maxPixels);
    if (image.IsEmpty() || (image.GetWidth() == kDefaultIconSide && image.GetHeight() == kDefaultIconSide))
        return image;
    return kit::Rescale(image, kDefaultIconSide, kDefaultIconSide);
}

}  // namespace qvbase
