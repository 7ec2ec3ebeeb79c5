#pragma once
#include <cstdint>
#include "kit/core/Null.h"

namespace kit {

// An RGB colour or Null. The raw form is 0x00BBGGRR; Null is a value outside it.
class Color {
public:
    Color() : raw(kNullRaw) {}
    Color(Nuller) : raw(kNullRaw) {}
    Color(int r, int g, int b) : raw(Pack(r, g, b)) {}
    static Color FromRaw(std::uint32_t raw) { Color c; c.raw = raw; return c; }

    int GetR() const { return raw & 0xff; }
    int GetG() const { return (raw >> 8) & 0xff; }
    int GetB() const { return (raw >> 16) & 0xff; }
    std::uint32_t GetRaw() const { return raw; }
    bool IsNullInstance() const { return raw == kNullRaw; }
    bool operator==(const Color&) const = default;

private:
    static constexpr std::uint32_t kNullRaw = 0xffffffffu;
    static std::uint32_t Pack(int r, int g, int b) {
        return std::uint32_t(r & 0xff) | (std::uint32_t(g & 0xff) << 8) | (std::uint32_t(b & 0xff) << 16);
    }
    std::uint32_t raw;
};

inline Color Black() { return Color(0, 0, 0); }
inline Color White() { return Color(255, 255, 255); }
inline Color Gray() { return Color(128, 128, 128); }
inline Color LtGray() { return Color(192, 192, 192); }
inline Color Red() { return Color(128, 0, 0); }
inline Color LtRed() { return Color(255, 0, 0); }
inline Color Green() { return Color(0, 128, 0); }
inline Color LtGreen() { return Color(0, 255, 0); }
inline Color Blue() { return Color(0, 0, 128); }
inline Color LtBlue() { return Color(0, 0, 255); }
inline Color Yellow() { return Color(255, 255, 0); }

// Mixes b into a by alpha/255.
inline Color Blend(Color a, Color b, int alpha = 128) {
    auto mix = [alpha](int x, int y) { return x + (alpha * (y - x) >> 8); };
    return Color(mix(a.GetR(), b.GetR()), mix(a.GetG(), b.GetG()), mix(a.GetB(), b.GetB()));
}

}  // namespace kit
