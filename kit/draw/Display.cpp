/*
 * Default painting of a value: the background first, then a colour box, a centred image or clipped
 * text, chosen by the value's type.
 */
#include "kit/draw/Display.h"

namespace kit {

void Display::PaintBackground(Draw& w, const Rect& r, const Value&, Color, Color paper, std::uint32_t) const {
    w.DrawRect(r, paper);
}

void Display::Paint(Draw& w, const Rect& r, const Value& q, Color ink, Color paper, std::uint32_t style) const {
    // Goes through the virtual call, so a subclass can change the background alone.
    PaintBackground(w, r, q, ink, paper, style);
    if (q.Is<Color>()) {
        w.DrawRect(r.Deflated(2), q.To<Color>());
        return;
    }
    if (q.Is<Image>()) {
        Image img = q.To<Image>();
        w.DrawImage(r.left + (r.Width() - img.GetWidth()) / 2, r.top + (r.Height() - img.GetHeight()) / 2, img);
        return;
    }
    Font font = StdFont();
    // Keeps long text inside r; the End below must match it.
    w.Clip(r);
    w.DrawText(r.left, r.top + (r.Height() - font.GetCy()) / 2, q.ToString(), font, ink);
    w.End();
}

Size Display::GetStdSize(const Value& q) const {
    if (q.Is<Image>()) return q.To<Image>().GetSize();
    return GetTextSize(q.ToString(), StdFont());
}

const Display& StdDisplay() {
    static const Display d;
    return d;
}

}  // namespace kit
