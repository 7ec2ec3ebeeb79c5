/*
 * Up and Down are reported through WhenUpDown and count as handled; other keys reach the base
 * edit.
 */
#include "lobby/search/GameSearchEdit.h"

#include "kit/ctrl/Keys.h"

namespace lobby {

bool GameSearchEdit::Key(kit::dword key, int count) {
    if (key == kit::K_UP || key == kit::K_DOWN) {
        WhenUpDown(key, count);
        return true;
    }
    return kit::EditString::Key(key, count);
}

}  // namespace lobby
