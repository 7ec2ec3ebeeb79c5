/*
 * Paints the rows of the account drop list, background first and the text over it.
 */
#include "lobby/login/LoginEdits.h"

#include <algorithm>

namespace lobby {

void DisplayClassSb::PaintBackground(kit::Draw& w, const kit::Rect& r, const kit::Value&, kit::Color, kit::Color,
                                     std::uint32_t style) const {
    // An exact comparison, not a bit test: FOCUS together with CURSOR is marked too.
    w.DrawRect(r, style == FOCUS ? kit::White() : Marked());
}

void DisplayClassSb::Paint(kit::Draw& w, const kit::Rect& r, const kit::Value& q, kit::Color ink, kit::Color paper,
                           std::uint32_t style) const {
    PaintBackground(w, r, q, ink, paper, style);
    kit::Font font = kit::StdFont().Height(14);
    kit::String text = q.ToString();
    int cy = kit::GetTextSize(text, font).cy;
    // Text 16 high in a row of 20 starts 2 down; text taller than the row starts at its top.
    w.DrawText(r.left, r.top + std::max(0, (r.Height() - cy) / 2), text, font, ink);
}

}  // namespace lobby
