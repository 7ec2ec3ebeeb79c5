#pragma once
// A link label in an ink of its own instead of the link colour.
#include "ctrls/text/LinkText.h"

namespace lobby {

class InkLink : public ctrls::LinkText {
public:
    InkLink& SetLinkInk(kit::Color c) {
        linkInk = c;
        Refresh();
        return *this;
    }

protected:
    kit::Color TextInk() const override { return linkInk; }

private:
    kit::Color linkInk = LinkColor();
};

}  // namespace lobby
