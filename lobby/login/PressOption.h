#pragma once
// A skinned check box that reports a press before it changes its own state: the left button
// going down on it, or Space going down while it has the focus.
#include "ctrls/config/Option.h"

namespace lobby {

class PressOption : public ctrls::Option {
public:
    void LeftDown(kit::Point p, kit::dword keyflags) override {
        if (IsEnabled() && !IsReadOnly()) WhenPress();
        ctrls::Option::LeftDown(p, keyflags);
    }
    bool Key(kit::dword key, int count) override {
        if (IsEnabled() && !IsKeyPush() && (key == kit::K_SPACE || key == (kit::K_DELTA | 0x20))) WhenPress();
        return ctrls::Option::Key(key, count);
    }

    kit::Callback WhenPress;
};

}  // namespace lobby
