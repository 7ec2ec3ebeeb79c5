/*
 * Paints a custom frame from a style record in layers: background first, then logo, then caption,
 * so later layers lie over earlier ones. PaintNcFrame picks the focused or unfocused look for the
 * call and leaves the title to PaintCaption. With ring shadows the background image is first made
 * opaque, through a memo that outlives the call.
 */
#include "ctrls/ncwindow/NcFrame.h"
#include "ctrls/ncwindow/ImageMemo.h"
#include "ctrls/image/ImageUtil.h"
#include "ctrls/ncwindow/NcBackground.h"
#include "ctrls/ncwindow/NcGeometry.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Drawing.h"
#include "kit/draw/TextUtil.h"
#include "kit/image/ImageBuffer.h"

namespace ctrls {

kit::Image MakeOpaqueBackground(const kit::Image& img) {
    kit::Size sz = img.GetSize();
    kit::ImageBuffer b(sz.cx, sz.cy);
    for (int y = 0; y < sz.cy; ++y) {
        const kit::RGBA* s = img[y];
        kit::RGBA* d = b[y];
        for (int x = 0; x < sz.cx; ++x) {
            kit::RGBA p = s[x];
            // Handled apart because alpha is the divisor below.
            if (p.a == 0) {
                d[x] = kit::RGBA{128, 128, 128, 255};
                continue;
            }
            // Dividing by alpha undoes premultiplied colour, so it needs channels no larger than
            // alpha: 100 at alpha 128 becomes 100 * 255 / 128 = 199.
            d[x] = kit::RGBA{std::uint8_t(p.b * 255 / p.a), std::uint8_t(p.g * 255 / p.a),
                             std::uint8_t(p.r * 255 / p.a), 255};
        }
    }
    b.SetHotSpot(img.GetHotSpot());
    b.Set2ndSpot(img.Get2ndSpot());
    return kit::Image(b);
}

namespace {

kit::Image OpaqueOf(const kit::Image& img) {
    static std::vector<std::pair<std::int64_t, kit::Image>> memo;
    return MemoByImage(memo, img, MakeOpaqueBackground);
}

// A null unfocused value falls back to the focused one; the title colours do not pass through
// here.
const kit::Value& Chosen(const kit::Value& focused, const kit::Value& unfocused, bool focus) {
    return focus || unfocused.IsNullInstance() ? focused : unfocused;
}

void PaintCaption(const NcCtrlBase::Style& s, const kit::String& caption, bool focus, kit::Size size, kit::Draw& w) {
    kit::Color color = focus ? s.title_color : s.title_color_nofocus;
    kit::Rect rect = ResolveLogPos(s.title_pos, size);
    // Zero width means no limit: a very wide box keeps the caption from being cut with an
    // ellipsis.
    if (rect.Width() == 0) rect.right = rect.left + 30000;
    // Measuring and drawing the text is most of a frame's paint: skipped where nothing of it shows.
    if (!w.IsPainting(kit::Rect(rect.left - 3, rect.top - 3, rect.right + 3, rect.top + s.font.GetCy() + 3))) return;
    if (s.title_shadow) {
        kit::Size tsz = kit::GetTextSize(caption, s.font);
        // Three extra pixels per side give the soft halo room; drawing at (3, 3) and placing the
        // image 3 pixels up and left puts it exactly under the caption.
        kit::Size box(tsz.cx + 6, tsz.cy + 6);
        kit::DrawingDraw dd(box);
        dd.DrawText(3, 3, caption, s.font, color);
        kit::Drawing drawing = dd;
        kit::Image halo = imgutil::RenderToAlphaImage(drawing, box.cx, box.cy, s.title_shadow_color, 2);
        w.DrawImage(rect.left - 3, rect.top - 3, box.cx, box.cy, halo);
    }
    kit::DrawTextEllipsis(w, rect.left, rect.top, rect.Width(), caption, "", s.font, color);
}

}  // namespace

void PaintNcFrame(const NcCtrlBase::Style* style, const kit::String& caption, bool focus, const kit::Rect&,
                  kit::Size size, kit::Draw& w, const kit::Rect&, kit::Image*) {
    if (!style) return;
    const NcCtrlBase::Style& s = *style;
    kit::Value bg = Chosen(s.bg, s.bg_nofocus, focus);
    kit::Rect all(size);
    if (bg.Is<kit::Image>()) {
        // bg is a copy, so replacing it leaves the style record as it was.
        if (s.shadow > 0) bg = OpaqueOf(bg.To<kit::Image>());
        PaintNcBackground(w, bg, all, s.mask);
    } else if (bg.Is<kit::Color>()) {
        // A colour fills the window: nothing else would paint under the controls.
        kit::ChPaint(w, all, bg);
    }
    kit::Value logo = Chosen(s.logo, s.logo_nofocus, focus);
    if (!logo.IsNullInstance()) {
        kit::Rect rect = ResolveLogPos(s.logo_pos, size);
        if (logo.Is<kit::Image>() && !logo.To<kit::Image>().IsEmpty()) {
            kit::Size isz = logo.To<kit::Image>().GetSize();
            if (rect.Width() == 0) rect.right = rect.left + isz.cx;
            if (rect.Height() == 0) rect.bottom = rect.top + isz.cy;
        }
        kit::ChPaint(w, rect, logo);
    }
    if (!caption.IsEmpty()) PaintCaption(s, caption, focus, size, w);
}

}  // namespace ctrls
