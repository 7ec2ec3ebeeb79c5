#pragma once
// The custom frame's background: an image stretched in nine parts by its hot spots, the
// stretched parts made once per size and kept in the kit's image cache; in mask mode composed
// over the skin's colour texture so that colourising tints every window.
#include "kit/core/Value.h"
#include "kit/draw/Draw.h"
#include "kit/image/ImageMaker.h"

namespace ctrls {

class ChImageMaker : public kit::ImageMaker {
public:
    kit::String Key() const override;
    kit::Image Make() const override;

    kit::Size sz;     // size of the result
    kit::Rect sr;     // source rectangle inside img
    kit::Image img;
};

// Draws the part src of img stretched to (x, y, cx, cy) through the cache; nothing when a side
// is below one pixel.
void ChDraw(kit::Draw& w, int x, int y, int cx, int cy, const kit::Image& img, const kit::Rect& src);
void ChDraw(kit::Draw& w, const kit::Rect& r, const kit::Image& img, const kit::Rect& src);

// Paints look over r (which starts at 0, 0). Normal mode paints only an image look, in nine
// parts; mask mode first lays the skin's colour texture under it.
void PaintNcBackground(kit::Draw& w, const kit::Value& look, const kit::Rect& r, bool mask);

// Mask mode with its texture given: without a base image the colour fills r; with one, mode 1
// tiles it and any other mode draws it once, its bottom-right pixel filling the rest.
void PaintNcBackgroundOver(kit::Draw& w, const kit::Value& look, const kit::Rect& r, const kit::Image& base,
                           kit::Color color, int base_mode);

}  // namespace ctrls
