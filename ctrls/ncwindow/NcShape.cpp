#include "ctrls/ncwindow/NcShape.h"
#include "ctrls/image/ImageUtil.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"

namespace ctrls {

namespace {

// Whether every row of gray holds one value across the columns [x0, x1).
bool ColumnsAlike(const kit::Image& gray, int x0, int x1) {
    for (int y = 0; y < gray.GetHeight(); ++y) {
        const kit::RGBA* line = gray[y];
        for (int x = x0 + 1; x < x1; ++x)
            if (line[x].r != line[x0].r) return false;
    }
    return true;
}

// Whether the rows [y0, y1) of gray are all alike.
bool RowsAlike(const kit::Image& gray, int y0, int y1) {
    int w = gray.GetWidth();
    for (int y = y0 + 1; y < y1; ++y)
        for (int x = 0; x < w; ++x)
            if (gray[y][x].r != gray[y0][x].r) return false;
    return true;
}

// gray painted by its nine parts at sz: the shape's level in every colour channel.
kit::Image PaintGray(const kit::Image& gray, kit::Size sz) {
    kit::ImageDraw iw(sz);
    kit::ChPaint(iw, kit::Rect(sz), gray);
    return iw;
}

// A coordinate of the collapsed mask (an edge, exclusive ends included) on the whole one.
int Widen(int v, int at, int extra) { return v > at ? v + extra : v; }

}  // namespace

FrameMask::FrameMask(const kit::Image& gray, kit::Size sz) {
    kit::Rect sr = kit::NinePartCentre(gray);
    kit::Size isz = gray.GetSize();
    int left = sr.left, right = isz.cx - sr.right, top = sr.top, bottom = isz.cy - sr.bottom;
    kit::Size small = sz;
    // Stretched lines that are all alike (Rescale of equal samples gives the sample back).
    if (sz.cx - left - right > 1 && ColumnsAlike(gray, sr.left, sr.right)) {
        col_at = left;
        extra_cols = sz.cx - left - right - 1;
        small.cx -= extra_cols;
    }
    if (sz.cy - top - bottom > 1 && RowsAlike(gray, sr.top, sr.bottom)) {
        row_at = top;
        extra_rows = sz.cy - top - bottom - 1;
        small.cy -= extra_rows;
    }
    mask = PaintGray(gray, small);  // read by its grey level: no second copy for the alpha
}

kit::Image FrameMask::Paint(const kit::Image& gray, kit::Size sz) {
    kit::Image painted = PaintGray(gray, sz);
    kit::ImageBuffer b(sz.cx, sz.cy);
    for (int y = 0; y < sz.cy; ++y) {
        const kit::RGBA* from = painted[y];
        kit::RGBA* to = b[y];
        for (int x = 0; x < sz.cx; ++x) {
            to[x] = from[x];
            to[x].a = from[x].r;
        }
    }
    return kit::Image(b);
}

std::vector<kit::Rect> FrameMask::Rects(int lo, int hi) const {
    std::vector<kit::Rect> rects = imgutil::GrayRangeToRects(mask, lo, hi);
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
