#pragma once
// The edit fields of the login panels: the account name box with its drop list of saved
// accounts, the password box, and the painter of the drop list's rows.
#include "ctrls/text/KeyCallbackCtrl.h"
#include "kit/ctrls/DropChoice.h"
#include "kit/ctrls/EditField.h"
#include "kit/draw/Display.h"

namespace lobby {

// Tells its owner the text after every edit and every text set from code (the same text too).
class LoginNameEdit : public kit::EditString {
public:
    kit::Callback1<const kit::String&> WhenTextChanged;

protected:
    void Updated() override { WhenTextChanged(GetText().ToString()); }
};

// The password box: no dragging of selected text, no right-button menu, and the input method
// is off while it has the focus, so keys reach it untranslated.
class NodndEdit : public kit::EditString {
public:
    NodndEdit() { NoInputMethod(); }
    void LeftDrag(kit::Point p, kit::dword keyflags) override {}
    void RightDown(kit::Point p, kit::dword keyflags) override {}
};

// The account name box: the kit's drop choice around the name edit, a type of its own so that
// the skin binds its drop button and the list's scroll bars ("login_namebox").
class DropChoiceWithSb : public kit::WithDropChoice<ctrls::KeyCallbackCtrl<LoginNameEdit>> {
public:
    DropChoiceWithSb() { SetMultiButtonStyle(kit::MultiButton::StyleFrame()); }
};

// The drop list's rows: white behind a plain row of the focused list, RGB(102,195,233) behind
// any other (the cursor row, a list without focus); the text at the row's left edge in the
// standard font 14 pixels high, centred vertically, never shortened.
class DisplayClassSb : public kit::Display {
public:
    static kit::Color Marked() { return kit::Color(102, 195, 233); }

    void PaintBackground(kit::Draw& w, const kit::Rect& r, const kit::Value& q, kit::Color ink, kit::Color paper,
                         std::uint32_t style) const override;
    void Paint(kit::Draw& w, const kit::Rect& r, const kit::Value& q, kit::Color ink, kit::Color paper,
               std::uint32_t style) const override;
};

}  // namespace lobby
