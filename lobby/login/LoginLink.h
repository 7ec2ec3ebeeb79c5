#pragma once
// The links of the login panel ("找回密码", "快速注册"): RGB(0,94,172), the system's disabled
// text colour while disabled, the font 12 pixels high.
#include "ctrls/text/LinkText.h"

namespace lobby {

class LoginLink : public ctrls::LinkText {
public:
    LoginLink();
    static const ctrls::TextStyle& LinkStyle();

protected:
    kit::Color TextInk() const override;
};

}  // namespace lobby
