/*
 * Reports clicks and the Up and Down keys to the owner's callbacks and leaves the rest of the
 * editing to the base edit.
 */
#include "lobby/reminders/RemindSearchEdit.h"

#include "kit/ctrl/Keys.h"

namespace lobby {

RemindSearchEdit::RemindSearchEdit() { SetEmptyHint(); }

// The owner's hint goes once the box has lost the focus.
void RemindSearchEdit::SetEmptyHint() { NullText("", kit::Color(222, 222, 222)); }

void RemindSearchEdit::LostFocus() {
    SetEmptyHint();
    kit::EditString::LostFocus();
}

kit::Image RemindSearchEdit::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    // Runs before the base edit sees the release, so the selection tested is the one the drag has
    // left.
    if (event == LEFTUP && !IsSelection()) WhenClick();
    else if (event == LEFTDOUBLE) WhenDoubleClick();
    return kit::EditString::MouseEvent(event, p, zdelta, keyflags);
}

bool RemindSearchEdit::Key(kit::dword key, int count) {
    if (key == kit::K_UP || key == kit::K_DOWN) {
        // The arrows stop here and never reach the base edit.
        WhenUpDown(key, count);
        return true;
    }
    return kit::EditString::Key(key, count);
}

}  // namespace lobby
