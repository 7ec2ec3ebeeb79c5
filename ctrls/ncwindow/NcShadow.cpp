/*
 * Draws a window's drop shadow in two ways and cuts the window shapes it needs. A ring repaints
 * the owner's frame and hands its mouse events to the window; a layered shadow window stretches an
 * image and pushes it when its rectangle changes. The constant alpha is one value shared by the
 * layered windows, and region lists are cached so that an unchanged outline costs no window call.
 */
#include "ctrls/ncwindow/NcShadow.h"
#include "ctrls/image/ImageUtil.h"
#include "ctrls/ncwindow/NcGeometry.h"
#include "kit/image/ImageBuffer.h"

namespace ctrls {

NcCtrlBase::Shadow::Shadow(NcCtrlBase* painter, kit::Ctrl* window) : painter(painter), window(window) {}

void NcCtrlBase::Shadow::Paint(kit::Draw& w) { painter->PaintFrame(w, kit::Rect(GetSize())); }

kit::Image NcCtrlBase::Shadow::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    // The ring lies over the window's rectangle, so the coordinates agree.
    return window->MouseEvent(event, p, zdelta, keyflags);
}

namespace {
std::uint8_t shared_alpha = 255;
}  // namespace

std::uint8_t ShadowWnd::GetSharedAlpha() { return shared_alpha; }

ShadowWnd::ShadowWnd(const kit::Image& img, kit::Ctrl* owner) : image(img), owner(owner) {}

void ShadowWnd::SetScreenRect(ShadowWnd* wnd, const kit::Rect& r) {
    if (wnd && wnd->GetScreenRect() != r) wnd->Update(r);
}

void ShadowWnd::SetShadowAlpha(std::uint8_t a, const kit::Rect& r) {
    if (a == shared_alpha) return;
    shared_alpha = a;
    // Forgetting the last rectangle gets past the early return in Update, so the new alpha is
    // drawn even where the window has not moved.
    last_rect = kit::Rect();
    Update(r);
}

kit::Image ShadowWnd::Stretch(const kit::Image& img, kit::Size sz) {
    kit::ImageBuffer b(std::max(sz.cx, 0), std::max(sz.cy, 0));
    kit::Size isz = img.GetSize();
    if (isz.cx <= 0 || isz.cy <= 0 || sz.cx <= 0 || sz.cy <= 0) return kit::Image(b);
    kit::Point hot = img.GetHotSpot();
    std::vector<int> col(size_t(sz.cx));
    // Source columns are the same for each row, so they are worked out once.
    for (int x = 0; x < sz.cx; ++x) col[size_t(x)] = ShadowStretchSource(x, hot.x, isz.cx, sz.cx);
    for (int y = 0; y < sz.cy; ++y) {
        const kit::RGBA* src = img[ShadowStretchSource(y, hot.y, isz.cy, sz.cy)];
        kit::RGBA* dst = b[y];
        for (int x = 0; x < sz.cx; ++x) {
            kit::RGBA p = src[col[size_t(x)]];
            if (p.a == 0 || p.a == 255) continue;   // transparent, and the window's own pixels
            if (shared_alpha != 255) {
                // Colours are scaled with the alpha to stay premultiplied: at a shared alpha of
                // 128, 100 becomes 100 * 128 / 255 = 50.
                p.r = std::uint8_t(p.r * shared_alpha / 255);
                p.g = std::uint8_t(p.g * shared_alpha / 255);
                p.b = std::uint8_t(p.b * shared_alpha / 255);
                p.a = std::uint8_t(p.a * shared_alpha / 255);
            }
            dst[x] = p;
        }
    }
    return kit::Image(b);
}

void ShadowWnd::Update(const kit::Rect& r) {
    if (r == last_rect) return;
    last_rect = r;
    kit::Image shown = Stretch(image, r.GetSize());
    SetRect(r);
    UpdateLayered(shown);
    // Only the shadow's own pixels take room on the screen, so the window under it keeps its input.
    std::vector<kit::Rect> rects = imgutil::AlphaRangeToRects(shown, 1, 255);
    if (rects.empty()) rects.push_back(kit::Rect(0, 0, 0, 0));
    SetWindowRegion(rects);
    ++updates;
}

bool SetWindowRegionFromMask(kit::Ctrl* c, const kit::Rect& r, const FrameMask& mask, int lo, int hi,
                              std::vector<kit::Rect>& cache) {
    std::vector<kit::Rect> rects = mask.Rects(lo, hi);
    if (rects == cache) return true;
    if (!c || !c->GetHWND() || r.IsEmpty()) return false;
    // Stored after the window check, so a call made before the window exists is not taken later
    // for a region already set.
    cache = rects;
    if (cache.empty()) return false;
    // Mask rectangles count from r, the region from the window's own corner; the cache keeps the
    // unshifted list, since the comparison above uses mask coordinates.
    kit::Point d = r.TopLeft() - c->GetScreenRect().TopLeft();
    std::vector<kit::Rect> shifted = cache;
    for (kit::Rect& x : shifted) x.Offset(d);
    c->SetWindowRegion(shifted);
    return true;
}

bool ClearWindowRegion(kit::Ctrl* c) {
    if (!c || !c->GetHWND()) return false;
    c->ClearWindowRegion();
    return true;
}

}  // namespace ctrls
