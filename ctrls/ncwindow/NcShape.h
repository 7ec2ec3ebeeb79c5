#pragma once
#include <vector>
#include "kit/core/Geom.h"
#include "kit/image/Image.h"

namespace ctrls {

// The alpha of a frame picture painted nine-part at a window's size, which the window's shape
// is cut from. When the picture stretches its middle from lines whose alphas are all alike, the
// rows (or columns) across the middle are all alike too: the mask keeps one of them and the
// rectangles are widened back, so the cost follows the picture's margins rather than the
// window's area.
class FrameMask {
public:
    FrameMask(const kit::Image& frame, kit::Size sz);

    // The rectangles of the pixels with alpha in lo..hi, in the order a scan of the whole mask
    // finds them.
    std::vector<kit::Rect> Rects(int lo, int hi) const;

    // The size of the mask painted: the window's less the lines collapsed.
    kit::Size PaintedSize() const { return mask.GetSize(); }

private:
    kit::Image mask;
    int row_at = 0, extra_rows = 0;   // row row_at of the mask stands for 1 + extra_rows rows
    int col_at = 0, extra_cols = 0;
};

}  // namespace ctrls
