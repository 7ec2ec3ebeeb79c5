#pragma once
// The reference for window shapes: the rectangles of the whole mask as the shape was first cut,
// from the frame's alpha moved into a grey picture, painted by ChPaint at the window's size and
// scanned by grey level.
#include <vector>
#include "ctrls/image/ImageUtil.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/ImageDraw.h"

namespace ctrls::test {

inline std::vector<kit::Rect> WholeMaskRects(const kit::Image& frame, kit::Size sz, int lo, int hi) {
    kit::ImageDraw iw(sz);
    kit::ChPaint(iw, kit::Rect(sz), imgutil::AlphaToGray(frame));
    return imgutil::GrayRangeToRects(iw, lo, hi);
}

}  // namespace ctrls::test
