#include "ctrls/image/ImageUtil.h"
#include <algorithm>
#include "kit/draw/Drawing.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"
#include "skin/loader/ImageLists.h"

namespace imgutil {

namespace {

// Thumbnails of larger pictures are made from a copy no larger than this per side, so a long
// thin picture never asks for a huge square canvas.
constexpr int kMaxThumbnailSource = 4096;

kit::Image LimitSourceSize(const kit::Image& img) {
    kit::Size sz = img.GetSize();
    int longest = std::max(sz.cx, sz.cy);
    if (longest <= kMaxThumbnailSource) return img;
    auto scale = [&](int n) { return std::max(1, int(std::int64_t(n) * kMaxThumbnailSource / longest)); };
    return kit::Rescale(img, scale(sz.cx), scale(sz.cy));
}

// Coverage (0..255) of the pixel (x, y) of a quarter circle of radius r centred at (r, r).
int CornerCoverage(int x, int y, int r) {
    constexpr int kSub = 4;
    int inside = 0;
    for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
            double dx = x + (sx + 0.5) / kSub - r, dy = y + (sy + 0.5) / kSub - r;
            if (dx > 0 || dy > 0 || dx * dx + dy * dy <= double(r) * r) ++inside;
        }
    return (inside * 255 + kSub * kSub / 2) / (kSub * kSub);
}

}  // namespace

kit::Image MakeSquareThumbnail(const kit::Image& source, int s) {
    if (source.IsEmpty() || s < 1) return kit::Image();
    kit::Image img = LimitSourceSize(source);
    int w = img.GetWidth(), h = img.GetHeight();
    kit::Image result;
    if (w == h) {
        result = kit::Rescale(img, s, s);
    } else if (w > h && h > s) {
        kit::ImageDraw canvas(h, h);
        canvas.DrawImage((h - w) / 2, 0, img);
        result = kit::Rescale(canvas.GetResult(), s, s);
    } else {
        kit::ImageDraw canvas(w, w);
        canvas.DrawRect(0, 0, w, w, kit::White());
        canvas.DrawImage(0, (w - h) / 2, img);
        result = kit::Rescale(canvas.GetResult(), s, s);
    }
    if (s < 71) result = kit::Sharpen(result, s < 26 ? 200 : 300);
    return result;
}

kit::Image MakeRoundRectMask(int size, int radius) {
    if (size <= 0) return kit::Image();
    radius = std::clamp(radius, 0, size / 2);
    kit::ImageBuffer b(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cx = std::min(x, size - 1 - x), cy = std::min(y, size - 1 - y);
            auto v = std::uint8_t(cx < radius && cy < radius ? CornerCoverage(cx, cy, radius) : 255);
            b[y][x] = kit::RGBA{v, v, v, 255};
        }
    return kit::Image(b);
}

kit::Image CornerMaskFor(int min_side) {
    bool small = min_side < 31;
    kit::Image listed = small ? skin::RoundRectImgs::r30() : skin::RoundRectImgs::r50();
    if (!listed.IsEmpty()) return listed;
    static const kit::Image r30 = MakeRoundRectMask(30, 5), r50 = MakeRoundRectMask(50, 8);
    return small ? r30 : r50;
}

kit::Image RoundCorners(const kit::Image& img) {
    int w = img.GetWidth(), h = img.GetHeight();
    if (w <= 0 || h <= 0) return img;
    kit::Image mask = CornerMaskFor(std::min(w, h));
    int mw = mask.GetWidth(), mh = mask.GetHeight();
    kit::ImageBuffer b(img);
    int cw = std::min(w, mw) / 2, ch = std::min(h, mh) / 2;
    auto keep = [](kit::RGBA& p, int m) {
        if (m == 255) return;
        p = kit::RGBA{std::uint8_t(p.b * m / 255), std::uint8_t(p.g * m / 255), std::uint8_t(p.r * m / 255),
                      std::uint8_t(p.a * m / 255)};
    };
    for (int i = 0; i < ch; ++i)
        for (int j = 0; j < cw; ++j) {
            keep(b[i][j], mask[i][j].r);
            keep(b[i][w - 1 - j], mask[i][mw - 1 - j].r);
            keep(b[h - 1 - i][j], mask[mh - 1 - i][j].r);
            keep(b[h - 1 - i][w - 1 - j], mask[mh - 1 - i][mw - 1 - j].r);
        }
    return kit::Image(b);
}

kit::Image AlphaToGray(const kit::Image& img) {
    kit::ImageBuffer b(img);
    for (int i = 0; i < b.GetLength(); ++i) {
        std::uint8_t a = b.Begin()[i].a;
        b.Begin()[i] = kit::RGBA{a, a, a, 255};
    }
    return kit::Image(b);
}

namespace {

// The rectangles covering the pixels whose `channel` lies in [lo, hi].
template <std::uint8_t kit::RGBA::*channel>
std::vector<kit::Rect> RangeToRects(const kit::Image& img, int lo, int hi) {
    struct Run {
        int x0, x1, rect;
    };
    std::vector<kit::Rect> rects;
    std::vector<Run> above, row;
    int w = img.GetWidth();
    for (int y = 0; y < img.GetHeight(); ++y) {
        const kit::RGBA* line = img[y];
        auto in = [&](int x) { return line[x].*channel >= lo && line[x].*channel <= hi; };
        row.clear();
        size_t j = 0;   // runs above are in x order: walk them alongside
        for (int x = 0; x < w;) {
            while (x < w && !in(x)) ++x;
            int x0 = x;
            while (x < w && in(x)) ++x;
            if (x == x0) break;
            while (j < above.size() && above[j].x0 < x0) ++j;
            if (j < above.size() && above[j].x0 == x0 && above[j].x1 == x) {
                rects[above[j].rect].bottom = y + 1;
                row.push_back({x0, x, above[j].rect});
            } else {
                rects.emplace_back(x0, y, x, y + 1);
                row.push_back({x0, x, int(rects.size()) - 1});
            }
        }
        std::swap(above, row);
    }
    return rects;
}

}  // namespace

std::vector<kit::Rect> AlphaRangeToRects(const kit::Image& img, int lo, int hi) {
    return RangeToRects<&kit::RGBA::a>(img, lo, hi);
}

std::vector<kit::Rect> GrayRangeToRects(const kit::Image& img, int lo, int hi) {
    return RangeToRects<&kit::RGBA::r>(img, lo, hi);
}

kit::Image RenderToAlphaImage(const kit::Drawing& d, int cx, int cy, kit::Color c, int passes) {
    if (cx <= 0 || cy <= 0) return kit::Image();
    auto render = [&](kit::Color paper) {
        kit::ImageDraw iw(cx, cy);
        iw.DrawRect(0, 0, cx, cy, paper);
        iw.DrawDrawing(kit::RectC(0, 0, cx, cy), d);
        return iw.GetResult();
    };
    kit::Image on_black = render(kit::Black()), on_white = render(kit::White());
    kit::ImageBuffer mask(cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            kit::RGBA b = on_black[y][x], w = on_white[y][x];
            bool covered = b.r || b.g || b.b || w.r != 255 || w.g != 255 || w.b != 255;
            std::uint8_t v = covered ? 255 : 0;
            mask[y][x] = kit::RGBA{v, v, v, 255};
        }
    kit::Image soft(mask);
    for (int k = 0; k < passes; ++k) soft = kit::Sharpen2(soft, (k - passes) * 100);
    kit::ImageBuffer out(cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) out[y][x] = kit::ToRGBA(c, soft[y][x].r);
    return kit::Image(out);
}

kit::Image BlendImages(const kit::Image& from, const kit::Image& to_img, int num, int den) {
    if (den <= 0 || from.IsEmpty()) return from;
    num = std::clamp(num, 0, den);
    kit::Image to = to_img.GetSize() == from.GetSize() || to_img.IsEmpty() ? to_img : kit::Rescale(to_img, from.GetSize());
    kit::ImageBuffer b(from);
    int n = b.GetLength();
    const kit::RGBA* t = to.IsEmpty() ? nullptr : to.Begin();
    auto mix = [&](int f, int x) { return std::uint8_t(f + ((x - f) * num) / den); };
    for (int i = 0; i < n; ++i) {
        kit::RGBA& p = b.Begin()[i];
        kit::RGBA q = t ? t[i] : kit::RGBA{};
        p = kit::RGBA{mix(p.b, q.b), mix(p.g, q.g), mix(p.r, q.r), mix(p.a, q.a)};
    }
    return kit::Image(b);
}

}  // namespace imgutil
