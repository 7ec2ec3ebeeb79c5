#include "lobby/apps/IconRecord.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "kit/image/ImageBuffer.h"

namespace lobby {
namespace {

constexpr size_t kHeaderBytes = 13;
constexpr std::uint8_t kOpaque = 3;
constexpr std::uint8_t kWithAlpha = 4;

void Put16(std::string& out, int value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}

int Get16(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

std::string StoreIconImage(const kit::Image& image) {
    const int cx = image.GetWidth(), cy = image.GetHeight();
    if (image.IsEmpty() || cx > 0xFFFF || cy > 0xFFFF) return {};
    const kit::RGBA* pixels = image.Begin();
    const size_t count = size_t(cx) * size_t(cy);
    const bool opaque = std::all_of(pixels, pixels + count, [](const kit::RGBA& p) { return p.a == 255; });
    const size_t bpp = opaque ? 3 : 4;
    std::string raw;
    raw.reserve(count * bpp);
    for (size_t i = 0; i < count; ++i) {
        kit::RGBA p = pixels[i];
        kit::Unmultiply(p);
        raw.push_back(char(p.r));
        raw.push_back(char(p.g));
        raw.push_back(char(p.b));
        if (!opaque) raw.push_back(char(p.a));
    }
    std::string out;
    out.push_back(char(opaque ? kOpaque : kWithAlpha));
    Put16(out, cx);
    Put16(out, cy);
    const kit::Point hot = image.GetHotSpot(), spot2 = image.Get2ndSpot();
    for (int v : {hot.x, hot.y, spot2.x, spot2.y}) Put16(out, v);
    uLongf packed = compressBound(uLong(raw.size()));
    out.resize(kHeaderBytes + packed);
    if (compress2(reinterpret_cast<Bytef*>(out.data() + kHeaderBytes), &packed,
                  reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(kHeaderBytes + packed);
    return out;
}

kit::Image LoadIconImage(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes) return {};
    const auto type = static_cast<std::uint8_t>(bytes[0]);
    const int cx = Get16(bytes, 1), cy = Get16(bytes, 3);
    if ((type != kOpaque && type != kWithAlpha) || cx < 1 || cy < 1 || cx > kMaxIconSide || cy > kMaxIconSide)
        return {};
    const size_t bpp = type;
    const size_t expected = size_t(cx) * size_t(cy) * bpp;
    std::string raw(expected, '\0');
    uLongf produced = uLongf(expected);
    uLong consumed = uLong(bytes.size() - kHeaderBytes);
    // The output buffer holds exactly the pixels: a stream that would give more fails.
    if (uncompress2(reinterpret_cast<Bytef*>(raw.data()), &produced,
                    reinterpret_cast<const Bytef*>(bytes.data() + kHeaderBytes), &consumed) != Z_OK ||
        produced != expected || consumed != bytes.size() - kHeaderBytes)
        return {};
    kit::ImageBuffer buffer(cx, cy);
    kit::RGBA* out = buffer.Begin();
    for (size_t i = 0; i < size_t(cx) * size_t(cy); ++i) {
        const char* p = raw.data() + i * bpp;
        out[i] = kit::RGBA{std::uint8_t(p[2]), std::uint8_t(p[1]), std::uint8_t(p[0]),
                           std::uint8_t(bpp == 4 ? p[3] : 255)};
    }
    buffer.Premultiply();
    buffer.SetHotSpot(kit::Point(Get16(bytes, 5), Get16(bytes, 7)));
    buffer.Set2ndSpot(kit::Point(Get16(bytes, 9), Get16(bytes, 11)));
    return kit::Image(buffer);
}

}  // namespace lobby
