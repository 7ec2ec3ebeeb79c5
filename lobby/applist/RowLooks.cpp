/*
 * Draws a row's backdrop from the skin in use, with the cursor look taking precedence over the
 * hover look; a picture the skin lacks becomes an empty image, and nothing is drawn.
 */
#include "lobby/applist/RowLooks.h"

#include "kit/draw/ChPaint.h"
#include "skin/loader/SkinDataLoader.h"

namespace lobby {

kit::Image SkinImage(const std::string& name) {
    const kit::Image* image = skin::GetSkinLoader()->Find<kit::Image>(name);
    return image ? *image : kit::Image();
}

void PaintRowBackground(kit::Draw& w, kit::Size row, bool cursor, bool hovered) {
    if (!cursor && !hovered) return;
    kit::Image look = SkinImage(cursor ? "app_list_selected" : "app_list_mouseon");
    if (!look.IsEmpty()) kit::ChPaint(w, kit::Rect(0, 0, row.cx, row.cy - 1), look);
}

kit::Font RowFont() { return kit::Font().FaceName("宋体").Height(12); }

}  // namespace lobby
