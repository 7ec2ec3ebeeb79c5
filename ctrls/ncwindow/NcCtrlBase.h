#pragma once
// What every custom-frame window has: the frame's style record, its painter, and the ring
// pop-ups that make its drop shadow.
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/draw/Font.h"

namespace kit {
class Draw;
}

namespace ctrls {

class NcCtrlBase {
public:
    struct Style : kit::ChStyle<Style> {
        bool has_nc = true;        // no own region, no shadow
        bool can_drag = true;      // a press outside every frame zone moves the window
        bool mask = false;         // background over the skin's colour texture
        bool title_shadow = false;
        int shadow = 0;            // -1 layered shadow window, 0 none, n > 0 rings
        kit::Value bg;             // with the focus; an image also gives the outline
        kit::Value bg_nofocus;     // without it; null means bg
        int title_height = 20;
        kit::Size size_grip = kit::Size(16, 16);
        kit::Rect borders = kit::Rect(3, 3, 3, 3);
        kit::Value logo;
        kit::Value logo_nofocus;
        kit::LogPos logo_pos;
        kit::Color title_color;
        kit::Color title_color_nofocus;
        kit::Color title_shadow_color;
        kit::LogPos title_pos;
        kit::Font font;
        int displaytype = 0;       // carried for the skin
    };
    static const Style& StyleDefault();

    // A drop-shadow ring: a pop-up over the window's rectangle painted with the window's frame,
    // cut to one band of the outline's alpha and made translucent.
    class Shadow;

    NcCtrlBase();
    virtual ~NcCtrlBase();
    // Keeps the address: the skin refills the record in place.
    virtual void SetStyle(const Style* s) { style = s; }
    virtual void PaintFrame(kit::Draw& w, const kit::Rect& r) {}

    const Style* GetStyle() const { return style; }

protected:
    const Style* style;
};

}  // namespace ctrls
