/*
 * Sets the tree up as a flat list whose rows are the children of item 0, and turns Up and Down
 * into wrapping cursor steps, while other keys go to the base class.
 */
#include "lobby/search/SearchResultList.h"

#include "kit/ctrl/Keys.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/styles/KitStyles.h"

namespace lobby {

SearchResultList::SearchResultList() {
    NoRoot();
    LevelCx(0);
    LeftMargin(0);
    NoBranch();
    NoBackground();
    GetScrollBars().x.AutoHide(false);
    GetScrollBars().x.Hide();
    skin::BindSkin<kit::ScrollBar>(GetScrollBars().y, "ScrollBar");
}

void SearchResultList::MoveCursor(int step) {
    const int n = GetChildCount(0);
    if (n == 0) return;
    const int at = GetCursor() >= 0 ? GetChildIndex(0, GetCursor()) : -1;
    // The remainder of a negative number is negative, hence the second round: with 5 rows, -1 from
    // row 0 gives -1, then 4.
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    SetCursor(GetChild(0, next));
    ScrollIntoLine(GetLineAtItem(GetCursor()));
}

bool SearchResultList::Key(kit::dword key, int count) {
    if (key == kit::K_UP || key == kit::K_DOWN) {
        // A count of 0 still moves one row.
        MoveCursor(key == kit::K_UP ? -std::max(1, count) : std::max(1, count));
        return true;
    }
    return kit::TreeCtrl::Key(key, count);
}

kit::Image SearchResultList::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if ((event & BUTTON) == RIGHT) return kit::Image::Arrow();
    return kit::TreeCtrl::MouseEvent(event, p, zdelta, keyflags);
}

}  // namespace lobby
