#include "ctrls/ncwindow/NcBackground.h"
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include "ctrls/ncwindow/NcGeometry.h"
#include "ctrls/ncwindow/SkinServices.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

namespace ctrls {

kit::String ChImageMaker::Key() const {
    std::int64_t serial = img.GetSerialId();
    std::int32_t v[6] = {sz.cx, sz.cy, sr.left, sr.right, sr.top, sr.bottom};
    kit::String key;
    key.append(reinterpret_cast<const char*>(&serial), sizeof serial);
    key.append(reinterpret_cast<const char*>(v), sizeof v);
    return key;
}

kit::Image ChImageMaker::Make() const {
    if (sr == kit::Rect(img.GetSize()) && sz == img.GetSize()) return img;
    return kit::Rescale(img, sz, sr);
}

namespace {

// The colour of the part src of img when all its pixels are one opaque colour. Pictures do not
// change, so the answer is kept by the picture's id and the part (per thread: painting is).
std::optional<kit::Color> OneOpaqueColour(const kit::Image& img, const kit::Rect& src) {
    using Key = std::tuple<std::int64_t, int, int, int, int>;
    constexpr size_t kKept = 256;
    thread_local std::map<Key, std::optional<kit::Color>> kept;
    const Key key{img.GetSerialId(), src.left, src.top, src.right, src.bottom};
    if (auto found = kept.find(key); found != kept.end()) return found->second;
    std::optional<kit::Color> colour;
    const kit::Rect r = src & kit::Rect(img.GetSize());
    if (r == src && !r.IsEmpty()) {
        const kit::RGBA first = img[r.top][r.left];
        bool flat = first.a == 255;
        for (int y = r.top; flat && y < r.bottom; ++y)
            for (int x = r.left; flat && x < r.right; ++x) flat = img[y][x] == first;
        if (flat) colour = kit::Color(first.r, first.g, first.b);
    }
    if (kept.size() >= kKept) kept.clear();
    kept.emplace(key, colour);
    return colour;
}

}  // namespace

void ChDraw(kit::Draw& w, int x, int y, int cx, int cy, const kit::Image& img, const kit::Rect& src) {
    if (cx < 1 || cy < 1) return;
    // A part of one opaque colour stretched is that colour: a fill, with no stretched picture
    // made, kept and composited.
    if (std::optional<kit::Color> colour = OneOpaqueColour(img, src)) {
        w.DrawRect(x, y, cx, cy, *colour);
        return;
    }
    ChImageMaker m;
    m.sz = kit::Size(cx, cy);
    m.sr = src;
    m.img = img;
    w.DrawImage(x, y, kit::MakeImage(m));
}

void ChDraw(kit::Draw& w, const kit::Rect& r, const kit::Image& img, const kit::Rect& src) {
    ChDraw(w, r.left, r.top, r.Width(), r.Height(), img, src);
}

namespace {

// One part of img stretched whole. The part is named by its rectangle, not cut out, so the
// stretched result is cached under the picture's own id and made once per size.
void DrawPart(kit::Draw& w, const kit::Rect& to, const kit::Image& img, const kit::Rect& from) {
    if (from.IsEmpty() || to.IsEmpty() || !w.IsPainting(to)) return;
    ChDraw(w, to, img, from);
}

void PaintNinePart(kit::Draw& w, const kit::Image& img, kit::Size sz) {
    NinePart n = NinePartGeometry(img, sz);
    const kit::Rect& c = n.c;
    const kit::Rect& sr = n.sr;
    if (c.IsEmpty()) return;
    kit::Point p = n.p;
    kit::Size m = n.m;
    auto corner = [&](int x, int y, const kit::Rect& src) {
        if (!src.IsEmpty() && w.IsPainting(kit::RectC(x, y, src.Width(), src.Height()))) w.DrawImage(x, y, img, src);
    };
    corner(0, 0, kit::RectC(0, 0, p.x, p.y));
    corner(0, c.bottom, kit::RectC(0, sr.bottom, p.x, m.cy));
    corner(c.right, 0, kit::RectC(sr.right, 0, m.cx, p.y));
    corner(c.right, c.bottom, kit::RectC(sr.right, sr.bottom, m.cx, m.cy));
    DrawPart(w, kit::RectC(p.x, 0, c.Width(), p.y), img, kit::RectC(p.x, 0, sr.Width(), p.y));
    DrawPart(w, kit::RectC(p.x, c.bottom, c.Width(), m.cy), img, kit::RectC(p.x, sr.bottom, sr.Width(), m.cy));
    DrawPart(w, kit::RectC(0, p.y, p.x, c.Height()), img, kit::RectC(0, p.y, p.x, sr.Height()));
    DrawPart(w, kit::RectC(c.right, p.y, m.cx, c.Height()), img, kit::RectC(sr.right, p.y, m.cx, sr.Height()));
    if (w.IsPainting(c)) ChDraw(w, c, img, sr);
}

}  // namespace

void PaintNcBackgroundOver(kit::Draw& w, const kit::Value& look, const kit::Rect& r, const kit::Image& base,
                           kit::Color color, int base_mode) {
    kit::Size sz = r.GetSize();
    if (sz.cx <= 0 || sz.cy <= 0) return;
    kit::ImageDraw iw(sz);
    kit::Size bsz = base.GetSize();
    if (bsz.cx <= 0 || bsz.cy <= 0) {
        iw.DrawRect(kit::Rect(sz), color);
    } else {
        kit::ImageBuffer b(sz.cx, sz.cy);
        const kit::RGBA fill = base[bsz.cy - 1][bsz.cx - 1];
        for (int y = 0; y < sz.cy; ++y) {
            kit::RGBA* row = b[y];
            for (int x = 0; x < sz.cx; ++x) {
                if (base_mode == 1)
                    row[x] = base[y % bsz.cy][x % bsz.cx];
                else
                    row[x] = x < bsz.cx && y < bsz.cy ? base[y][x] : fill;
            }
        }
        iw.DrawImage(0, 0, kit::Image(b));
    }
    kit::ChPaint(iw, kit::Rect(sz), look);
    w.DrawImage(r.left, r.top, kit::Image(iw));
}

void PaintNcBackground(kit::Draw& w, const kit::Value& look, const kit::Rect& r, bool mask) {
    if (mask) {
        PaintNcBackgroundOver(w, look, r, SkinBaseImage(), SkinCurColor(), SkinBaseImageMode());
        return;
    }
    if (!look.Is<kit::Image>()) return;
    PaintNinePart(w, look.To<kit::Image>(), r.GetSize());
}

}  // namespace ctrls
