#pragma once
// A small pop-up showing a text on a skinned background with true per-pixel transparency.
// It closes when it loses the focus; its owner deletes it.
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/draw/Font.h"

namespace ctrls {

class BalloonCtrl : public kit::Ctrl {
public:
    struct Style : kit::ChStyle<Style> {
        kit::Value bg;
        kit::Color text_color;
        kit::Font font;
        kit::Rect margin;   // left, top, right, bottom
    };
    static const Style& StyleDefault();

    BalloonCtrl();
    ~BalloonCtrl() override;

    void Paint(kit::Draw& w) override;
    kit::Size GetMinSize() const override;
    void LostFocus() override;
    void Close() override;

    BalloonCtrl& SetStyle(const Style* s);
    const Style* GetStyle() const { return style; }

    // Opens the balloon at (x, y) on the screen, kept inside the work area, over the window
    // of owner (or of the active window). Changes of text or style show at the next PopUp.
    void PopUp(kit::Ctrl* owner, int x, int y);
    // The picture the window shows: the balloon painted over transparency.
    kit::Image RenderLayered() const;
    // The top-left corner of a balloon of size s shown at p inside the work area a.
    static kit::Point Place(const kit::Rect& a, kit::Point p, kit::Size s);

    kit::String text;

protected:
    void HostActivated(bool active) override;

private:
    // A press on any other window of the program closes the open balloons.
    static bool DismissOnPress(kit::Ctrl* ctrl, bool inframe, int event, kit::Point p, int zdelta, kit::dword keyflags);
    void Watch(bool on);

    const Style* style;
};

}  // namespace ctrls
