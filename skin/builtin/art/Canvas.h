#pragma once
// A picture being drawn: a Cairo image surface with the skin's drawing helpers, and the hot
// spots that make it a nine-part image.
#include <cstdint>
#include <string>
#include <vector>
#include "Palette.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace art {

struct Spot {
    int x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int W() const { return w; }
    int H() const { return h; }
    cairo_t* Cr() const { return cr; }
    cairo_surface_t* Surface() const { return surface; }

    // Nine-part centre: the first hot spot is the top-left corner's size, the second the last
    // pixel of the stretched centre.
    void Slice(int left, int top, int right, int bottom);   // margins on each side
    Spot hot, second;

    // Paths (Cairo units; pixel edges at integers).
    void RoundRect(double x, double y, double cw, double ch, double r);
    void TopRoundRect(double x, double y, double cw, double ch, double r);   // square bottom
    // Fills the current path.
    void Fill(const Rgb& c);
    void FillVGradient(const Rgb& top, const Rgb& bottom, double y0, double y1);
    void FillHGradient(const Rgb& left, const Rgb& right, double x0, double x1);
    void Stroke(const Rgb& c, double width);
    // A one-pixel crisp outline of the rectangle (x, y, cw, ch) with rounded corners.
    void Outline(double x, double y, double cw, double ch, double r, const Rgb& c);
    void Rect(double x, double y, double cw, double ch, const Rgb& c);
    void HLine(double x0, double x1, int y, const Rgb& c);
    void VLine(int x, double y0, double y1, const Rgb& c);
    void Circle(double cx, double cy, double r, const Rgb& c);
    void Ring(double cx, double cy, double r, double width, const Rgb& c);

    // Pixel-exact operations on the finished picture.
    // Everything outside a rounded rectangle of radius r (stepped, not smoothed) becomes
    // transparent: the window shape is cut from the alpha.
    void CutCorners(int r);
    // Premultiplied BGRA pixels, row by row.
    std::vector<std::uint8_t> Pixels() const;
    void Save(cairo_t* target, double x, double y) const;

private:
    int w, h;
    cairo_surface_t* surface;
    cairo_t* cr;
};

}  // namespace art
