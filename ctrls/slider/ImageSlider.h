#pragma once
// A horizontal slider of a track picture and a knob picture with a value from 0 to 1. Its
// style may declare a jump range: a band of the track where the knob cannot rest; dragging
// into it makes the knob jump to the band's far edge.
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/image/Image.h"

namespace ctrls {

class ImageSlider : public kit::Ctrl {
public:
    struct Style : kit::ChStyle<Style> {
        kit::Image bg;          // the track, stretched over the width
        kit::Image slider;      // the knob
        int gap = 2;            // kept between the knob's half width and the control's ends
        bool jumprange = false;
        int jumpstart = 0;      // the band, in percent of the track
        int jumpend = 0;
    };
    static const Style& StyleDefault();

    ImageSlider();

    void Paint(kit::Draw& w) override;
    void LeftDown(kit::Point p, kit::dword keyflags) override;
    void MouseMove(kit::Point p, kit::dword keyflags) override;
    void LeftUp(kit::Point p, kit::dword keyflags) override;
    // Fires WhenSlide with the value.
    virtual void FireSlide();

    ImageSlider& SetStyle(const Style* s);
    const Style* GetStyle() const { return style; }

    // 0 .. 1; 0 until the knob was placed.
    double GetValue() const;
    void SetValue(double v);
    // The knob's centre, as last placed.
    kit::Point GetKnobPos() const { return pos; }

    kit::Callback1<double> WhenSlide;   // after the knob moved by the mouse
    kit::Callback WhenRelease;          // the left button was released

private:
    int Half() const;
    int Edge() const;
    int Track() const;
    void MoveKnob(kit::Point p);

    const Style* style;
    kit::Point pos = kit::Point(0, 0);   // x: the knob's centre
    kit::Point last = kit::Point(-1, -1);
    bool pressed = false;
};

}  // namespace ctrls
