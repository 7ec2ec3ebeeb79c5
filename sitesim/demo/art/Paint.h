#pragma once
// Small drawing helpers over Cairo shared by the demo's icons and portraits. Coordinates are in
// a 100 x 100 design square; the caller scales the context to the picture's size.
#include <cairo.h>

#include <string>

namespace demoart {

struct Colour {
    double r = 0, g = 0, b = 0;
};

// "2e9d4f" -> the colour; false for anything that is not six hex digits.
bool ParseColour(const std::string& hex, Colour& out);
Colour Mix(const Colour& a, const Colour& b, double t);

void Set(cairo_t* cr, const Colour& c, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Disc(cairo_t* cr, double cx, double cy, double r, const Colour& c);
// Fills the current path with a top-to-bottom gradient.
void FillVertical(cairo_t* cr, const Colour& top, const Colour& bottom, double y0, double y1);
// One glyph (UTF-8) centred on (cx, cy), size in design units, in the CJK-capable sans face.
void Glyph(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Colour& c);

}  // namespace demoart
