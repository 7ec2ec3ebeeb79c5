#pragma once
// The reminder text box: a one-line edit that reports clicks and the Up and Down keys.
#include "kit/ctrls/EditField.h"

namespace lobby {

class RemindSearchEdit : public kit::EditString {
public:
    RemindSearchEdit();

    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void LostFocus() override;
    bool Key(kit::dword key, int count) override;

    kit::Callback WhenClick;           // a left release with no text selected
    kit::Callback WhenDoubleClick;     // a left double click
    kit::Callback2<kit::dword, int> WhenUpDown;  // Up or Down, with the repeat count

private:
    void SetEmptyHint();
};

}  // namespace lobby
