#include "lobby/reminderpopup/MyRichTextCtrl.h"

#include "kit/image/ImageOps.h"
#include "skin/loader/ImageLists.h"

namespace lobby {
namespace {

constexpr int kTipEdit = 18;  // AppImgs "tipedit"

// The edge's four states share one look: the picture with its corners 6 pixels in.
const kit::Value& EdgeLook() {
    static const kit::Value look = kit::WithHotSpots(skin::AppImgs::Get(kTipEdit), 6, 6, 0, 0);
    return look;
}

}  // namespace

MyRichTextCtrl::MyRichTextCtrl() {
    edge.look = EdgeLook();
    SetFrame(edge);
}

// The edge dies before the base lets go of its frames.
MyRichTextCtrl::~MyRichTextCtrl() { ClearFrames(); }

void MyRichTextCtrl::SetHover(bool on) {
    hover = on;
    if (&GetFrame() == &edge) RefreshFrame();
}

void MyRichTextCtrl::MouseEnter(kit::Point p, kit::dword keyflags) {
    SetHover(true);
    kit::RichTextCtrl::MouseEnter(p, keyflags);
}

void MyRichTextCtrl::MouseLeave() {
    SetHover(false);
    kit::RichTextCtrl::MouseLeave();
}

}  // namespace lobby
