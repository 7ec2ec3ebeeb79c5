#pragma once
// Picture helpers: square thumbnails for portraits and icons, rounded corners cut with a mask,
// an image's alpha as a grey picture or as rectangles, and a soft coloured silhouette of a
// drawing. The skin's colour texts are read by qvbase::ParseColorText and ParseArgbText.
#include <vector>
#include "kit/core/Color.h"
#include "kit/core/Geom.h"
#include "kit/image/Image.h"

namespace kit {
class Drawing;
}

namespace imgutil {

// A size x size picture: a square one only rescaled; a wide one taller than size cut evenly
// at its sides; any other one centred on a white square (a tall one cut at top and bottom).
// Below 71 pixels the result is sharpened. Empty for an empty image or a size below 1.
kit::Image MakeSquareThumbnail(const kit::Image& img, int size);

// The picture with its corners faded by the corner mask ("r30" below 31 pixels, else "r50").
kit::Image RoundCorners(const kit::Image& img);
// Corner mask: a size x size white square whose corners of the given radius fade to black
// (red channel = how much of the pixel stays). Stands in for a list picture that is missing.
kit::Image MakeRoundRectMask(int size, int radius);
// The mask RoundCorners uses for a picture whose smaller side is min_side.
kit::Image CornerMaskFor(int min_side);

// The alpha channel as an opaque grey picture (hot spots kept).
kit::Image AlphaToGray(const kit::Image& img);

// Rectangles (right and bottom exclusive) that together cover exactly the pixels whose alpha
// lies in [lo, hi]; a run repeated on the next row extends its rectangle down.
std::vector<kit::Rect> AlphaRangeToRects(const kit::Image& img, int lo, int hi);
// The same for a grey picture's level (its red channel).
std::vector<kit::Rect> GrayRangeToRects(const kit::Image& img, int lo, int hi);

// A cx x cy picture in colour c whose alpha is the drawing's coverage, softened `passes` times.
kit::Image RenderToAlphaImage(const kit::Drawing& d, int cx, int cy, kit::Color c, int passes);

// Per pixel and channel: from + (to - from) * num / den, truncating toward zero, with the
// hot spots of from. `to` is read at from's pixel positions (rescaled first when its size
// differs); den <= 0 gives from.
kit::Image BlendImages(const kit::Image& from, const kit::Image& to, int num, int den);

}  // namespace imgutil
