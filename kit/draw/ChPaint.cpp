/*
 * Paints looks: a colour fills the rectangle, an image is cut into nine parts around the centre
 * its hot spots define, and a LookWith paints its inner look and then an image on top. ChPaint
 * picks the case by the value's type and calls itself for the inner look. It takes stretched parts
 * from the image cache, while NinePartStretch rescales them afresh and copies them into a new
 * picture; both share the geometry of NineParts, so their pixels agree.
 */
#include "kit/draw/ChPaint.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageMaker.h"
#include "kit/image/ImageOps.h"

namespace kit {
namespace {

class PartMaker : public ImageMaker {
public:
    PartMaker(const Image& img, const Rect& src, Size sz) : img(img), src(src), sz(sz) {}
    // The key is the raw bytes of the serial id and six numbers, 8 + 24 = 32 bytes. Whatever the
    // result of Make depends on must be in it, or two different pieces would share one cache
    // entry.
    String Key() const override {
        std::int64_t serial = img.GetSerialId();
        std::int32_t v[6] = {sz.cx, sz.cy, src.left, src.right, src.top, src.bottom};
        String k(sizeof serial + sizeof v, '\0');
        std::memcpy(k.data(), &serial, sizeof serial);
        std::memcpy(k.data() + sizeof serial, v, sizeof v);
        return k;
    }
    Image Make() const override { return Rescale(img, sz, src); }

private:
    Image img;
    Rect src;
    Size sz;
};

// One of a picture's nine parts: where it comes from and where it goes.
struct PartPlace {
    Rect from, to;
};

// The nine parts of img painted over r: the corners first, unscaled, then the edges and the
// centre, stretched. None when the centre would be empty (r is smaller than the corners).
std::vector<PartPlace> NineParts(const Image& img, const Rect& r) {
    Size isz = img.GetSize();
    Rect sr = NinePartCentre(img);
    Point p = sr.TopLeft();
    Size m(isz.cx - sr.right, isz.cy - sr.bottom);
    // For a 9x9 image with the centre (3, 3) to (6, 6) and a 40x30 target at the origin, c is 40 -
    // 3 - 3 = 34 wide and 24 high, from (3, 3) to (37, 27).
    Rect c = RectC(r.left + p.x, r.top + p.y, r.Width() - sr.left - m.cx, r.Height() - sr.top - m.cy);
    if (img.IsEmpty() || c.IsEmpty()) return {};
    return {
        {Rect(0, 0, p.x, p.y), RectC(r.left, r.top, p.x, p.y)},
        {RectC(0, sr.bottom, p.x, m.cy), RectC(r.left, c.bottom, p.x, m.cy)},
        {RectC(sr.right, 0, m.cx, p.y), RectC(c.right, r.top, m.cx, p.y)},
        {RectC(sr.right, sr.bottom, m.cx, m.cy), RectC(c.right, c.bottom, m.cx, m.cy)},
        {RectC(p.x, 0, sr.Width(), p.y), RectC(c.left, r.top, c.Width(), p.y)},
        {RectC(p.x, sr.bottom, sr.Width(), m.cy), RectC(c.left, c.bottom, c.Width(), m.cy)},
        {RectC(0, p.y, p.x, sr.Height()), RectC(r.left, c.top, p.x, c.Height())},
        {RectC(sr.right, p.y, m.cx, sr.Height()), RectC(c.right, c.top, m.cx, c.Height())},
        {sr, c},
    };
}

// A margin of 0 gives parts with no width or height; they are skipped before a rescale to an empty
// size is asked for.
bool Paints(const PartPlace& part) { return part.to.Width() >= 1 && part.to.Height() >= 1 && !part.from.IsEmpty(); }

void PaintImage(Draw& w, const Rect& r, const Image& img, Color ink) {
    if (r.IsEmpty()) return;
    for (const PartPlace& part : NineParts(img, r)) {
        if (!Paints(part)) continue;
        Image piece = ChStretchedPart(img, part.from, part.to.GetSize());
        if (IsNull(ink)) w.DrawImage(part.to.left, part.to.top, piece);
        else w.DrawImage(part.to.left, part.to.top, piece, ink);
    }
}

// A part stretched as ChStretchedPart stretches it, without the cache.
Image StretchedPart(const Image& img, const Rect& src, Size sz) {
    if (src == Rect(img.GetSize()) && sz == img.GetSize()) return img;
    return Rescale(img, sz, src);
}

}  // namespace

Rect NinePartCentre(const Image& img) {
    Size isz = img.GetSize();
    Point p = img.GetHotSpot(), q = img.Get2ndSpot();
    if (q.x || q.y) {
        if (q.x < p.x) std::swap(p.x, q.x);
        if (q.y < p.y) std::swap(p.y, q.y);
        // q named the last pixel of the centre; adding 1 makes it an exclusive edge, so 6 becomes
        // 7.
        q += Point(1, 1);
    } else {
        q = Point(isz.cx - p.x, isz.cy - p.y);
        // A spot past the middle marks the far border instead: with width 9 and p.x = 6, q.x
        // becomes 6 and p.x becomes 9 - 6 - 1 = 2.
        if (p.x > isz.cx / 2) {
            q.x = p.x;
            p.x = isz.cx - p.x - 1;
        }
        if (p.y > isz.cy / 2) {
            q.y = p.y;
            p.y = isz.cy - p.y - 1;
        }
    }
    // Spots outside the picture are held to it.
    p.x = std::clamp(p.x, 0, isz.cx);
    p.y = std::clamp(p.y, 0, isz.cy);
    // p is held to the picture first because it is the lower bound here, and std::clamp needs a
    // lower bound no greater than the upper one. The centre may end up empty but never inverted.
    q.x = std::clamp(q.x, p.x, isz.cx);
    q.y = std::clamp(q.y, p.y, isz.cy);
    return Rect(p.x, p.y, q.x, q.y);
}

Image ChStretchedPart(const Image& img, const Rect& src, Size sz) {
    if (src == Rect(img.GetSize()) && sz == img.GetSize()) return img;
    return MakeImage(PartMaker(img, src, sz));
}

Image NinePartStretch(const Image& img, Size sz) {
    if (sz.cx <= 0 || sz.cy <= 0) return Image();
    ImageBuffer out(sz);  // transparent
    for (const PartPlace& part : NineParts(img, Rect(sz))) {
        if (!Paints(part)) continue;
        Image piece = StretchedPart(img, part.from, part.to.GetSize());
        // The parts do not overlap and the target starts transparent, so plain copying gives what
        // blending would.
        for (int y = 0; y < part.to.Height(); ++y)
            std::copy_n(piece[y], part.to.Width(), out[part.to.top + y] + part.to.left);
    }
    return Image(out);
}

Value ChLookWith(const Value& look, const Image& img, Point offset) { return ChLookWith(look, img, Null, offset); }

Value ChLookWith(const Value& look, const Image& img, Color ink, Point offset) {
    return Value::Make(LookWith{look, img, ink, offset});
}

void ChPaint(Draw& w, const Rect& r, const Value& look, Color ink) {
    if (r.IsEmpty()) return;
    if (look.Is<Color>()) {
        w.DrawRect(r, look.To<Color>());
    } else if (look.Is<Image>()) {
        PaintImage(w, r, look.To<Image>(), ink);
    } else if (look.Is<LookWith>()) {
        const LookWith lw = look.To<LookWith>();
        // The caller's ink goes to the inner look; the image on top follows its own lw.ink.
        ChPaint(w, r, lw.look, ink);
        Size isz = lw.img.GetSize();
        // An image larger than r gets a negative half difference and reaches beyond r, since
        // nothing clips it here.
        Point at(r.left + (r.Width() - isz.cx) / 2 + lw.offset.x, r.top + (r.Height() - isz.cy) / 2 + lw.offset.y);
        if (IsNull(lw.ink)) w.DrawImage(at.x, at.y, lw.img);
        else w.DrawImage(at.x, at.y, lw.img, lw.ink);
    }
}

void ChPaint(Draw& w, int x, int y, int cx, int cy, const Value& look, Color ink) {
    ChPaint(w, RectC(x, y, cx, cy), look, ink);
}

void ChPaintEdge(Draw& w, const Rect& r, const Value& look, Color ink) {
    Rect m = ChMargins(look);
    w.Begin();
    // Begin and End keep the cut-out local to this call. A look without margins excludes all of r,
    // so a colour look paints nothing here.
    w.ExcludeClip(r.Deflated(m.left, m.top, m.right, m.bottom));
    ChPaint(w, r, look, ink);
    w.End();
}

void ChPaintEdge(Draw& w, int x, int y, int cx, int cy, const Value& look, Color ink) {
    ChPaintEdge(w, RectC(x, y, cx, cy), look, ink);
}

Rect ChMargins(const Value& look) {
    if (look.Is<LookWith>()) return ChMargins(look.To<LookWith>().look);
    if (!look.Is<Image>()) return Rect(0, 0, 0, 0);
    Image img = look.To<Image>();
    Rect sr = NinePartCentre(img);
    return Rect(sr.left, sr.top, img.GetWidth() - sr.right, img.GetHeight() - sr.bottom);
}

}  // namespace kit
