#include "ctrls/ncwindow/NcShape.h"
#include "ctrls/image/ImageUtil.h"
#include "kit/draw/ChPaint.h"

namespace ctrls {

namespace {

// Whether every row of frame holds one alpha across the columns [x0, x1).
bool ColumnsAlike(const kit::Image& frame, int x0, int x1) {
    for (int y = 0; y < frame.GetHeight(); ++y) {
        const kit::RGBA* line = frame[y];
        for (int x = x0 + 1; x < x1; ++x)
            if (line[x].a != line[x0].a) return false;
    }
    return true;
}

// Whether the rows [y0, y1) of frame have alike alphas.
bool RowsAlike(const kit::Image& frame, int y0, int y1) {
    int w = frame.GetWidth();
    for (int y = y0 + 1; y < y1; ++y)
        for (int x = 0; x < w; ++x)
            if (frame[y][x].a != frame[y0][x].a) return false;
    return true;
}

// A coordinate of the collapsed mask (an edge, exclusive ends included) on the whole one.
int Widen(int v, int at, int extra) { return v > at ? v + extra : v; }

}  // namespace

FrameMask::FrameMask(const kit::Image& frame, kit::Size sz) {
    kit::Rect sr = kit::NinePartCentre(frame);
    kit::Size isz = frame.GetSize();
    int left = sr.left, right = isz.cx - sr.right, top = sr.top, bottom = isz.cy - sr.bottom;
    kit::Size small = sz;
    // Stretched lines that are all alike (Rescale of equal samples gives the sample back).
    if (sz.cx - left - right > 1 && ColumnsAlike(frame, sr.left, sr.right)) {
        col_at = left;
        extra_cols = sz.cx - left - right - 1;
        small.cx -= extra_cols;
    }
    if (sz.cy - top - bottom > 1 && RowsAlike(frame, sr.top, sr.bottom)) {
        row_at = top;
        extra_rows = sz.cy - top - bottom - 1;
        small.cy -= extra_rows;
    }
    // Stretched afresh: a window's outline is worked out once per size, so its parts are not
    // worth a place in the image cache beside the parts the window paints.
    mask = kit::NinePartStretch(frame, small);
}

std::vector<kit::Rect> FrameMask::Rects(int lo, int hi) const {
    std::vector<kit::Rect> rects = imgutil::AlphaRangeToRects(mask, lo, hi);
    if (!extra_rows && !extra_cols) return rects;
    for (kit::Rect& r : rects) {
        r.left = Widen(r.left, col_at, extra_cols);
        r.right = Widen(r.right, col_at, extra_cols);
        r.top = Widen(r.top, row_at, extra_rows);
        r.bottom = Widen(r.bottom, row_at, extra_rows);
    }
    return rects;
}

}  // namespace ctrls
