#pragma once
// The reminder pop-up's text: rich text inside the "tipedit" edge, which keeps the same look
// whether or not the mouse is over it.
#include "ctrls/lookframe/AFrame.h"
#include "kit/richtext/RichTextView.h"

namespace lobby {

class MyRichTextCtrl : public kit::RichTextCtrl {
public:
    MyRichTextCtrl();
    ~MyRichTextCtrl() override;

    void MouseEnter(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;

    bool IsHover() const { return hover; }

private:
    void SetHover(bool on);

    ctrls::AFrame edge;
    bool hover = false;
};

}  // namespace lobby
