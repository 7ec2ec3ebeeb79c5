/*
 * Paints a group row from left to right and passes its mouse events to the tree. During Paint
 * textX serves as the pen: the expand mark, the name, the count and the badge each start where the
 * previous part ended. Level, cursor and open state come from the owner, and a row without one
 * paints as a closed group at level 0.
 */
#include "lobby/applist/AppItemGroup.h"

#include "kit/draw/Draw.h"
#include "lobby/applist/AppList.h"
#include "lobby/applist/AppRows.h"
#include "lobby/applist/RowLooks.h"
#include "skin/loader/ImageLists.h"

namespace lobby {
namespace {

constexpr int kGroupHot = 1;  // AppImgs "grouphot"

void InitGroupStyle(AppItemGroup::Style& s) {
    s.ink = kit::Color(33, 66, 99);
    s.font = RowFont();
}

}  // namespace

const AppItemGroup::Style& AppItemGroup::StyleDefault() { return kit::ChStyleInstance<Style, InitGroupStyle>(); }

AppItemGroup::AppItemGroup(AppList* owner, std::string name)
    : name(std::move(name)), style(&StyleDefault()), owner(owner) {}

int AppItemGroup::Level() const { return owner ? owner->GetLevel(node) : 0; }

kit::Size AppItemGroup::GetStdSize() const {
    return AppRowSize(owner ? owner->GetSize().cx : 0, owner != nullptr);
}

void AppItemGroup::Paint(kit::Draw& w) {
    const kit::Size size = GetSize();
    const bool cursor = owner && node >= 0 && owner->GetCursor() == node;
    PaintRowBackground(w, size, cursor, GetScreenRect().Contains(kit::GetMousePos()));
    const int level = Level();
    textX = GroupTextX(level);
    kit::Image mark = SkinImage(GroupExpandImage(level, owner && owner->IsOpen(node)));
    if (!mark.IsEmpty()) {
        w.DrawImage(textX, (size.cy - mark.GetSize().cy) / 2, mark);
        // With textX at 10 and a mark 9 wide, the name starts at 10 + 9 + 4 = 23. Without a mark
        // it starts at 10.
        textX += mark.GetSize().cx + 4;
    }
    const kit::Font nameFont = kit::Font(style->font).Bold(GroupNameBold(level));
    const kit::String text(name);
    const kit::Size nameSize = kit::GetTextSize(text, nameFont);
    // A narrow row can end left of textX. The clip width is then held at 0 instead of going
    // negative.
    if (w.Clip(textX, 0, std::max(0, size.cx - textX), size.cy))
        w.DrawText(textX, (size.cy - nameSize.cy) / 2, text, nameFont, style->ink);
    // Closes the clip whatever Clip returned, so it must stay outside the if.
    w.End();
    textX += nameSize.cx;
    const std::string countText = GroupCountText(count);
    if (!countText.empty()) {
        const kit::Font countFont = kit::Font(style->font).NoBold();
        const kit::Size countSize = kit::GetTextSize(kit::String(countText), countFont);
        w.DrawText(textX, (size.cy - countSize.cy) / 2, kit::String(countText), countFont, style->ink);
        textX += countSize.cx;
    }
    if (isHot) w.DrawImage(textX, 0, skin::AppImgs::Get(kGroupHot));
}

kit::Image AppItemGroup::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    kit::Ctrl* parent = GetParent();
    if (!parent) return kit::Ctrl::MouseEvent(event, p, zdelta, keyflags);
    return parent->MouseEvent(event, p + GetRect().TopLeft(), zdelta, keyflags);
}

void AppItemGroup::MouseLeave() {
    // The row keeps no hover flag. Repainting is enough, as Paint compares the pointer's position
    // with the row again.
    if (!HasFocusDeep()) Refresh();
}

}  // namespace lobby
