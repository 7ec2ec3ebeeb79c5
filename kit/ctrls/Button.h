#pragma once
// The push button: Pusher state painted from a Button::Style.
#include "kit/core/Value.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/ctrls/Pusher.h"
#include "kit/image/Image.h"

namespace kit {

class Draw;

class Button : public Pusher {
public:
    struct Style : ChStyle<Style> {
        Value look[4];          // normal, hot, pressed, disabled
        Color monocolor[4];     // ink of a monochrome image
        Color textcolor[4];
        Point pressoffset;      // label shift while pressed
        int focusmargin = 0;    // focus rectangle inset
        int overpaint = 0;
        Font font;
        Image ok, cancel, exit; // images of the role buttons
        bool transparent = false;
        int align = 0;          // label alignment (ALIGN_*)
        int valign = 0;
    };
    static const Style& StyleNormal();
    static const Style& StyleOk() { return StyleNormal(); }
    static const Style& StyleEdge();
    static const Style& StyleLeftEdge();
    static const Style& StyleScroll();

    Button();

    void Paint(Draw& w) override;
    bool HotKey(dword key) override;
    Size GetStdSize() const override;

    Button& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    Button& AutoStyle();
    Button& NormalStyle() { return SetStyle(StyleNormal()); }
    Button& EdgeStyle() { return SetStyle(StyleEdge()); }
    Button& LeftEdgeStyle() { return SetStyle(StyleLeftEdge()); }
    Button& ScrollStyle() { return SetStyle(StyleScroll()); }
    Button& SetImage(const Image& img);
    Button& SetMonoImage(const Image& img);
    const Image& GetImage() const { return img; }

    // Roles: Ok answers Enter, Cancel and Exit answer Escape, anywhere in the window.
    enum Role { NORMAL, OK, CANCEL, EXIT };
    Button& Ok() { return SetRole(OK); }
    Button& Cancel() { return SetRole(CANCEL); }
    Button& Exit() { return SetRole(EXIT); }
    Button& Normal() { return SetRole(NORMAL); }
    int GetRole() const { return role; }

    // The visual state the style is indexed with: 0 normal, 1 hot, 2 pressed, 3 disabled.
    int VisualState() const { return GetVisualState(); }

protected:
    Button& SetRole(Role r);
    // The image shown: the own one, else the role's image of the style.
    const Image& ShownImage() const;
    // The label (image and text) aligned inside area by the style, in visual state vs.
    void PaintLabel(Draw& w, const Rect& area, int vs) const;

    const Style* style;
    Image img;
    bool monoimg = false;
    Role role = NORMAL;
};

}  // namespace kit
