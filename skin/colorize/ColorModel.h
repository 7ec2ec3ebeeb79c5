#pragma once
// The hue, saturation and intensity model the skin is re-tinted in, and the shift of one
// pixel from a base colour towards a current colour.
#include "kit/core/Color.h"
#include "kit/image/RGBA.h"

namespace imgutil {

// An approximate 1/sqrt(x): the bit trick with the constant 0x5F375A86 and one Newton step.
// Never above the true value for x > 0.
float FastInvSqrt(float x);

// r, g, b in [0,1] to H in [0,1) (a full turn), S and I in [0,1].
void RgbToHsi(double r, double g, double b, double& h, double& s, double& i);
// Back to r, g, b (not clamped).
void HsiToRgb(double h, double s, double i, double& r, double& g, double& b);
// Each channel round(v * 255), kept within 0 and 255.
kit::Color HsiToColor(double h, double s, double i);

// The hue, saturation and intensity of a colour's channels (a Null colour reads as its
// stored bytes: white).
void ColorToHsi(kit::Color c, double& h, double& s, double& i);

// A hue offset, a saturation factor and an intensity shift; the identity changes nothing.
struct Shifts {
    double dH = 0, dS = 1, dI = 0;
    bool IsIdentity() const { return dH == 0 && dS == 1 && dI == 0; }
};
// The shifts from base to cur: equal colours give the identity (no tinting).
Shifts ComputeShifts(kit::Color base, kit::Color cur);

// One premultiplied pixel shifted: transparent pixels become all zero, opaque white stays;
// every other keeps its alpha, and its channels stay within it.
kit::RGBA ShiftPixel(kit::RGBA p, const Shifts& s);

}  // namespace imgutil
