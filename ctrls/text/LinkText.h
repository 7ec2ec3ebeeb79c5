#pragma once
// A focusable label that acts as a link: link colour, underlined under the mouse, the hand
// cursor, and Enter or Space click it like the mouse does.
#include "ctrls/text/ClickTrackingCtrl.h"
#include "ctrls/text/StaticText.h"

namespace ctrls {

template <class T>
class LinkCtrl : public ClickTrackingCtrl<T> {};

class LinkText : public LinkCtrl<StaticText> {
public:
    LinkText();

    void Paint(kit::Draw& w) override;
    void MouseEnter(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;
    kit::Image CursorImage(kit::Point p, kit::dword keyflags) override;
    bool Key(kit::dword key, int count) override;
    void GotFocus() override { Refresh(); }
    void LostFocus() override { Refresh(); }

    // The kit's link colour.
    static kit::Color LinkColor() { return kit::Color(0, 0, 255); }

    bool no_hover_underline = false;
};

}  // namespace ctrls
