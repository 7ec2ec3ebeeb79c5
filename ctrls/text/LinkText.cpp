#include "ctrls/text/LinkText.h"
#include "kit/draw/Draw.h"

namespace ctrls {

LinkText::LinkText() { WantFocus(); }

void LinkText::Paint(kit::Draw& w) {
    ink = LinkColor();
    kit::StaticText::Paint(w);
    if (HasFocus()) kit::DrawFocus(w, kit::Rect(GetSize()), ink);
}

void LinkText::MouseEnter(kit::Point p, kit::dword keyflags) {
    LinkCtrl<StaticText>::MouseEnter(p, keyflags);
    if (!no_hover_underline) SetFont(GetFont().Underline(true));
}

void LinkText::MouseLeave() {
    LinkCtrl<StaticText>::MouseLeave();
    if (!no_hover_underline) SetFont(GetFont().Underline(false));
}

kit::Image LinkText::CursorImage(kit::Point, kit::dword) { return kit::Image::Hand(); }

bool LinkText::Key(kit::dword key, int count) {
    if (key == kit::K_ENTER || key == kit::K_SPACE) {
        WhenClick();
        return true;
    }
    return LinkCtrl<StaticText>::Key(key, count);
}

}  // namespace ctrls
