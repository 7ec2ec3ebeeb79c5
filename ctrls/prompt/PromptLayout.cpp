#include "ctrls/prompt/PromptLayout.h"
#include <algorithm>

namespace ctrls {

namespace {

constexpr int kCaptionBand = 30;
constexpr int kMaxTextHeight = 400;

using C = kit::Ctrl;

// What both kinds share once the width is known: text, icon, buttons and check box.
struct Common {
    int f, bw, bh, n, g, m, tw, vh, mh, height;
};

int WidenButtons(const PromptMeasures& m) {
    int bw = m.button.cx;
    for (int w : m.label_widths) bw = std::max(bw, w + 2 * m.font_cy);
    return bw;
}

// The first button's left edge; may widen the window for the check box.
int ButtonStart(const PromptMeasures& m, int bw, int g, int& width) {
    int n = int(m.label_widths.size());
    if (m.layout.mode == 0) {
        if (n >= 3) return (width - 3 * bw - 2 * g) / 2;
        if (n == 2) return (width - g - 2 * bw) / 2;
        return (width - bw) / 2;
    }
    int total = n ? bw + (n - 1) * (g + bw) : bw;
    if (m.remember) width = std::max(width, total + 170);
    return width - total - 10;
}

void PlaceButtons(const PromptMeasures& m, PromptPlan& p, int bx, int bw, int bh, int g, int margin) {
    int bottom = margin - m.layout.y - 5;
    for (size_t i = 0; i < m.label_widths.size(); ++i) {
        int left = bx + m.layout.x + int(i) * (g + bw);
        p.buttons.push_back(kit::LogPos(C::PosLeft(left, bw), C::PosBottom(bottom, bh)));
    }
    if (m.remember) p.check = kit::LogPos(C::PosLeft(5, 160), C::PosBottom(margin - 5, bh));
    p.button_width = bw;
}

// The width asked for, or the text's natural width (350 for none) with the margins and icon.
int StartWidth(const PromptMeasures& m) {
    if (m.width) return m.width;
    int f = m.font_cy;
    int width = (m.text_width ? m.text_width : 350) + 2 * f;
    if (m.icon.cx) width += m.icon.cx + f;
    return width + m.margins.left + m.margins.right;
}

// The text's width and shown height in a window of the given width; the window and the text
// both grow by a scroll bar's room.
struct TextFit {
    int tw, vh, width;
};
TextFit FitText(const PromptMeasures& m, int width) {
    int f = m.font_cy;
    int tw = width - 2 * f - (m.icon.cx ? m.icon.cx + f : 0);
    int th = m.text_height ? m.text_height(tw) : 0;
    int room = m.scroll_bar + f;
    return {tw + room, std::min(kMaxTextHeight, th), width + room};
}

}  // namespace

PromptPlan PlanModalPrompt(const PromptMeasures& m) {
    PromptPlan p;
    const kit::Rect& mg = m.margins;
    int f = m.font_cy, bh = m.button.cy, sb = m.scroll_bar;
    int bw = WidenButtons(m);
    int n = int(m.label_widths.size());
    kit::Size is = m.icon;
    int width = std::min(m.max_width - sb - f, std::max(n * bw + (n + 1) * f, StartWidth(m)));
    auto [tw, vh, fitted] = FitText(m, width);
    width = fitted;
    int mh = std::max(vh, is.cy);
    int height = mh + 48 * f / 10 + mg.top + mg.bottom;
    int g = f / 2, margin = 8 * f / 10;
    if (!m.extra_image.IsEmpty()) height += m.extra_image.cy + g;
    if (m.layout.mode != 0 && m.layout.spacing >= 0) g = m.layout.spacing;
    int bx = ButtonStart(m, bw, g, width);
    p.size = kit::Size(std::max(width, m.min_width), height + kCaptionBand);
    kit::Point io = m.icon_offset, to = m.text_offset;
    p.icon = kit::RectC(margin + mg.left + io.x, margin + mg.top + kCaptionBand + io.y, is.cx, is.cy);
    int text_top = (mh - vh) / 2 + margin + mg.top + kCaptionBand;
    p.text = kit::RectC(2 * margin + is.cx + mg.left + to.x, text_top + to.y, tw, vh);
    if (!m.extra_image.IsEmpty())
        p.extra_image = kit::LogPos(C::PosCenter(m.extra_image.cx), C::PosTop(text_top + vh + g, m.extra_image.cy));
    PlaceButtons(m, p, bx, bw, bh, g, margin);
    return p;
}

PromptPlan PlanModelessPrompt(const PromptMeasures& m) {
    PromptPlan p;
    const kit::Rect& mg = m.margins;
    int f = m.font_cy, bh = m.button.cy;
    int bw = WidenButtons(m);
    int n = int(m.label_widths.size());
    kit::Size is = m.icon;
    int width = std::min(550, std::max(n * bw + (n + 1) * f, StartWidth(m)));
    auto [tw, vh, fitted] = FitText(m, width);
    width = fitted;
    int mh = std::max(vh, is.cy);
    int height = 48 * f / 10 + mh + mg.top + mg.bottom;
    int g = f / 2, margin = 8 * f / 10;
    int bx = ButtonStart(m, bw, g, width);
    kit::Point io = m.icon_offset, to = m.text_offset;
    p.icon = kit::RectC(margin + mg.left + io.x, margin + mg.top + io.y + kCaptionBand, is.cx, is.cy);
    p.text = kit::RectC(is.cx + 2 * margin + mg.left + to.x, (mh - vh) / 2 + margin + mg.top + to.y + kCaptionBand,
                        tw, vh);
    if (m.second_height) {
        int side = is.cx ? p.icon.left : 20;
        int top = std::max(p.text.top + vh, p.icon.top + is.cy) + 20;
        int h2 = m.second_height(width - 2 * side);
        p.second_text = kit::LogPos(C::PosSize(side, side), C::PosTop(top, h2));
        height += h2 + 20;
    }
    PlaceButtons(m, p, bx, bw, bh, g, margin);
    p.size = kit::Size(width, height + kCaptionBand);
    return p;
}

}  // namespace ctrls
