#pragma once
// The About window: the product logo and the version.
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"

namespace lobby {

// The layout "AboutWndLayout" (264 x 152 layout units) on a window class.
template <class Base>
class WithAboutWndLayout : public Base {
public:
    static kit::Size LayoutSize() { return kit::Size(kit::Ctrl::HZoom(264), kit::Ctrl::VZoom(152)); }

    kit::Button ok;
    kit::ImageCtrl image;
    kit::StaticText version;
    kit::StaticText dv___1;

protected:
    void LayoutItems() {
        ok.SetLabel("确定");
        dv___1.SetText("版本：");
        this->Add(ok.LeftPosZ(196, 56).BottomPosZ(6, 20));
        this->Add(image.LeftPosZ(50, 120).TopPosZ(50, 64));
        this->Add(version.LeftPosZ(68, 159).BottomPosZ(5, 19));
        this->Add(dv___1.LeftPosZ(25, 40).BottomPosZ(5, 19));
    }
};

class AboutWnd : public WithAboutWndLayout<ctrls::NcWindow> {
public:
    AboutWnd();
    ~AboutWnd() override;
};

}  // namespace lobby
