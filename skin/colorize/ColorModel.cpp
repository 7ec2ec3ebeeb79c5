/*
 * Converts colours between RGB and hue, saturation and intensity, and re-tints single pixels in
 * that model. ComputeShifts turns a base and a current colour into one set of shifts; ShiftPixel
 * takes a pixel to HSI, applies them and converts it back. The functions share no state.
 */
#include "skin/colorize/ColorModel.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace imgutil {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

double Clamp01(double v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0); }
}  // namespace

float FastInvSqrt(float x) {
    const float half = 0.5f * x;
    const std::uint32_t bits = 0x5F375A86u - (std::bit_cast<std::uint32_t>(x) >> 1);
    float y = std::bit_cast<float>(bits);
    return y * (1.5f - half * y * y);
}

void RgbToHsi(double r, double g, double b, double& h, double& s, double& i) {
    i = (r + g + b) / 3;
    h = s = 0;
    if (i == 0) return;
    s = 1 - std::min({r, g, b}) / i;
    // Grays, including those a rounding error away, have no usable hue and keep H 0; for them q
    // below would be zero or nearly so.
    if (s <= 0.000001) {
        s = std::max(s, 0.0);
        return;
    }
    const float q = float((r - b) * (g - b) + (r - g) * (r - g));
    const double k = FastInvSqrt(q);
    // The approximation never overshoots, but rounding may; acos must stay defined.
    const double c = std::clamp(k * ((r - g) + (r - b)) / 2, -1.0, 1.0);
    const double theta = std::acos(c) / kTwoPi;
    // acos covers only half the circle, so more blue than green selects the other half:
    // RGB(27,111,180) gives about 1 - 0.43 = 0.57.
    h = g >= b ? theta : 1 - theta;
}

void HsiToRgb(double h, double s, double i, double& r, double& g, double& b) {
    const double a = h * kTwoPi;
    // For h within one turn, x stays within 0 to 120 degrees, so the divisor is at least 0.5. Each
    // sector sets its lowest channel to i * (1 - s) and takes the last one from the sum 3 * i,
    // which keeps the mean at i.
    auto lift = [&](double x) { return i * (1 + s * std::cos(x) / std::cos(std::numbers::pi / 3 - x)); };
    if (a >= 0 && a < kTwoPi / 3) {
        b = i * (1 - s);
        r = lift(a);
        g = 3 * i - (r + b);
    } else if (a >= kTwoPi / 3 && a < 2 * kTwoPi / 3) {
        const double x = a - kTwoPi / 3;
        r = i * (1 - s);
        g = lift(x);
        b = 3 * i - (r + g);
    } else {
        const double x = a - 2 * kTwoPi / 3;
        g = i * (1 - s);
        b = lift(x);
        r = 3 * i - (g + b);
    }
}

kit::Color HsiToColor(double h, double s, double i) {
    double r, g, b;
    HsiToRgb(h, s, i, r, g, b);
    auto channel = [](double v) { return std::clamp(int(v * 255 + 0.5), 0, 255); };
    return kit::Color(channel(r), channel(g), channel(b));
}

void ColorToHsi(kit::Color c, double& h, double& s, double& i) {
    RgbToHsi(c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, h, s, i);
}

Shifts ComputeShifts(kit::Color base, kit::Color cur) {
    double hb, sb, ib, hc, sc, ic;
    ColorToHsi(base, hb, sb, ib);
    ColorToHsi(cur, hc, sc, ic);
    Shifts d;
    d.dH = hc - hb;
    if (d.dH < 0) d.dH += 1;
    // Equal saturations keep the factor 1; a base without saturation gives an unbounded
    // factor (every coloured pixel fully saturated).
    if (sc != sb) d.dS = sc / sb;
    // Depends on the current intensity alone: 0.25 gives -0.5. Without the test, equal colours
    // would not give the identity.
    if (ic != ib) d.dI = 2 * (ic - 0.5);
    return d;
}

kit::RGBA ShiftPixel(kit::RGBA p, const Shifts& d) {
    if (p.a == 0) return kit::RGBA{};
    if (p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255) return p;
    const double a = p.a;
    double h, s, i;
    RgbToHsi(p.r / a, p.g / a, p.b / a, h, s, i);
    h = h + d.dH + 1;
    h -= std::floor(h);
    s = s == 0 ? 0 : Clamp01(s * d.dS);  // gray stays gray whatever the factor
    // The shift shrinks towards black and white, so both ends stay put: with dI = -0.5, 0.4 falls
    // to 0.2 but 0.8 only to 0.7.
    i = Clamp01(i > 0.5 ? i + d.dI * (1 - i) : i + i * d.dI);
    double r, g, b;
    HsiToRgb(h, s, i, r, g, b);
    auto channel = [a](double v) {
        // Multiplying by alpha again and capping at it keeps the pixel premultiplied.
        return std::uint8_t(std::min(int(std::clamp(v, 0.0, 1.0) * a + 0.5), int(a)));
    };
    return kit::RGBA{channel(b), channel(g), channel(r), p.a};
}

}  // namespace imgutil
