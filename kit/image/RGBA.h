#pragma once
#include <cstdint>
#include "kit/core/Color.h"

namespace kit {

// One premultiplied pixel, in memory order blue, green, red, alpha; colour channels never
// exceed alpha. The layout equals Cairo's ARGB32 on little-endian machines.
struct RGBA {
    std::uint8_t b = 0, g = 0, r = 0, a = 0;
    bool operator==(const RGBA&) const = default;
};
static_assert(sizeof(RGBA) == 4);

inline RGBA RGBAZero() { return RGBA{}; }

// An opaque pixel of the colour, or a transparent one for the Null colour.
inline RGBA ToRGBA(Color c) {
    if (IsNull(c)) return RGBA{};
    return RGBA{std::uint8_t(c.GetB()), std::uint8_t(c.GetG()), std::uint8_t(c.GetR()), 255};
}

// The colour with the given alpha, premultiplied.
inline RGBA ToRGBA(Color c, int alpha) {
    if (IsNull(c)) return RGBA{};
    auto mul = [alpha](int v) { return std::uint8_t((v * alpha + 127) / 255); };
    return RGBA{mul(c.GetB()), mul(c.GetG()), mul(c.GetR()), std::uint8_t(alpha)};
}

// Straight (non-premultiplied) channels back to a colour; Null for a fully transparent pixel.
inline Color ToColor(RGBA p) {
    if (p.a == 0) return Null;
    auto un = [&](int v) { return p.a == 255 ? v : (v * 255 + p.a / 2) / p.a; };
    return Color(un(p.r), un(p.g), un(p.b));
}

// Premultiplies a straight pixel in place.
inline void Premultiply(RGBA& p) {
    if (p.a == 255) return;
    p.r = std::uint8_t((p.r * p.a + 127) / 255);
    p.g = std::uint8_t((p.g * p.a + 127) / 255);
    p.b = std::uint8_t((p.b * p.a + 127) / 255);
}

// Turns a premultiplied pixel into straight channels in place.
inline void Unmultiply(RGBA& p) {
    if (p.a == 255 || p.a == 0) return;
    auto un = [&](int v) { int x = (v * 255 + p.a / 2) / p.a; return std::uint8_t(x > 255 ? 255 : x); };
    p.r = un(p.r);
    p.g = un(p.g);
    p.b = un(p.b);
}

}  // namespace kit
