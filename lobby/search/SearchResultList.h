#pragma once
// The list of a search pop-up: row controls under a hidden root, without indentation or marks.
// Up and Down move the cursor to the previous or next row, round from one end to the other;
// right-button events are not the list's. The bars take the skin's "ScrollBar" look.
#include "kit/ctrls/TreeCtrl.h"

namespace lobby {

class SearchResultList : public kit::TreeCtrl {
public:
    SearchResultList();

    bool Key(kit::dword key, int count) override;
    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;

    // Moves the cursor by step rows, wrapping around, and scrolls it into view; the first or last
    // row without a cursor.
    void MoveCursor(int step);
};

}  // namespace lobby
