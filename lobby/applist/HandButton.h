#pragma once
// A push button that shows the hand cursor.
#include "kit/ctrls/Button.h"

namespace lobby {

class HandButton : public kit::Button {
public:
    kit::Image CursorImage(kit::Point, kit::dword) override { return kit::Image::Hand(); }
};

}  // namespace lobby
