#pragma once
#include "kit/core/Color.h"
#include "kit/image/Image.h"

namespace kit {

// The same pixels with other hot spots (a new body sharing the pixel storage).
Image WithHotSpot(const Image& img, int x1, int y1);
Image WithHotSpot(const Image& img, Point p);
Image WithHotSpots(const Image& img, int x1, int y1, int x2, int y2);
Image WithHotSpots(const Image& img, Point p1, Point p2);

// A cx × cy image filled with the colour (transparent for Null).
Image CreateImage(Size sz, Color c);
Image CreateImage(Size sz, RGBA c);

// The part r of the image (clipped to it); hot spots move with the part.
Image Crop(const Image& img, const Rect& r);
Image Crop(const Image& img, int x, int y, int cx, int cy);

// The part src stretched to sz: area averaging when shrinking, linear interpolation when
// growing, each axis on its own. Hot spots are not kept.
Image Rescale(const Image& img, Size sz, const Rect& src);
Image Rescale(const Image& img, Size sz);
Image Rescale(const Image& img, int cx, int cy);

// Unsharp masking against the 3×3 box average: amount 256 adds the full difference.
// Negative amounts soften toward the average.
Image Sharpen(const Image& img, int amount = 100);
// As Sharpen with a 3×3 Gaussian neighbourhood; at negative amounts it is the kit's
// softening filter.
Image Sharpen2(const Image& img, int amount = 100);

// Straight pixels from premultiplied ones and back.
Image Premultiply(const Image& img);
Image Unmultiply(const Image& img);

}  // namespace kit
