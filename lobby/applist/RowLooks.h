#pragma once
// What the game tree's rows paint from the skin: their backgrounds and named pictures, looked up
// at each paint so that a new skin shows at once.
#include <string>

#include "kit/draw/Draw.h"
#include "kit/draw/Font.h"

namespace lobby {

// "app_list_selected" on the tree's cursor row, else "app_list_mouseon" while the pointer is
// over the row, over the row less its last pixel line; else nothing.
void PaintRowBackground(kit::Draw& w, kit::Size row, bool cursor, bool hovered);
// The skin's picture of that name; empty when the skin has none.
kit::Image SkinImage(const std::string& name);
// The rows' face: "宋体", 12 pixels high.
kit::Font RowFont();

}  // namespace lobby
