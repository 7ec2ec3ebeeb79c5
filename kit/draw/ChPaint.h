#pragma once
#include "kit/core/Value.h"
#include "kit/draw/Draw.h"

namespace kit {

// A look is what the kit paints as a background: a Color (filled), an Image (painted nine-part
// by its hot spots) or a LookWith (a look with an image centred over it). Anything else paints
// nothing.
//
// Nine-part painting: the first hot spot p is the top-left corner size. A second spot q that
// is not (0, 0) is the bottom-right pixel of the stretched centre (the two are swapped per axis
// when q lies before p); without it the corners mirror p. Corners are drawn unscaled, edges and
// centre stretched; a target too small for the corners paints nothing.
struct LookWith {
    Value look;
    Image img;
    Color ink;        // Null: the image in its own colours
    Point offset;     // from the centred position
    bool operator==(const LookWith&) const = default;
};

Value ChLookWith(const Value& look, const Image& img, Point offset = Point(0, 0));
Value ChLookWith(const Value& look, const Image& img, Color ink, Point offset = Point(0, 0));

// ink, when not Null, paints image looks as a mask in that colour.
void ChPaint(Draw& w, const Rect& r, const Value& look, Color ink = Null);
void ChPaint(Draw& w, int x, int y, int cx, int cy, const Value& look, Color ink = Null);
// Only the border: the look without the area inside its margins.
void ChPaintEdge(Draw& w, const Rect& r, const Value& look, Color ink = Null);
void ChPaintEdge(Draw& w, int x, int y, int cx, int cy, const Value& look, Color ink = Null);
// Widths of the unstretched borders of an image look (left, top, right, bottom); 0 for others.
Rect ChMargins(const Value& look);

// The nine-part geometry of an image: its source centre rectangle.
Rect NinePartCentre(const Image& img);
// The image's part src stretched to sz, made once per (image, part, size) and cached.
Image ChStretchedPart(const Image& img, const Rect& src, Size sz);
// img painted nine-part over a transparent picture of size sz: the pixels ChPaint paints there,
// made afresh and kept nowhere (for a picture needed once at a size, such as a window's outline).
Image NinePartStretch(const Image& img, Size sz);

}  // namespace kit
