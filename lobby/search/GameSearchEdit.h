#pragma once
// The game search box: a one-line edit whose Up and Down keys go to its owner.
#include "kit/ctrls/EditField.h"

namespace lobby {

class GameSearchEdit : public kit::EditString {
public:
    bool Key(kit::dword key, int count) override;

    kit::Callback2<kit::dword, int> WhenUpDown;  // Up or Down, with the repeat count
};

}  // namespace lobby
