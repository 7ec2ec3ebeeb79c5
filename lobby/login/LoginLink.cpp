#include "lobby/login/LoginLink.h"

#include "kit/draw/SColor.h"

namespace lobby {

const ctrls::TextStyle& LoginLink::LinkStyle() {
    static ctrls::TextStyle* style = [] {
        auto* s = new ctrls::TextStyle(ctrls::TextStyle::StyleDefault());
        s->normal = kit::Color(0, 94, 172);
        s->disabled = kit::SColorDisabled();
        return s;
    }();
    return *style;
}

LoginLink::LoginLink() {
    SetStyle(&LinkStyle());
    SetFont(GetFont().Height(12));
}

kit::Color LoginLink::TextInk() const { return IsShowEnabled() ? LinkStyle().normal : kit::SColorDisabled(); }

}  // namespace lobby
