#pragma once
// A push button whose background cross-fades between the looks of its style: normal to hot
// on entering, hot to normal on leaving, pressed to hot after a click. It can draw a soft
// halo behind its label.
#include "ctrls/animation/Animator.h"
#include "kit/ctrls/Button.h"

namespace ctrls {

class AnimatePicButton : public kit::Button {
public:
    // What the background shows.
    enum LookState {
        IDLE,          // look 0
        ENTERING,      // look 0 fading into look 1
        LEAVING,       // look 1 fading into look 0
        RELEASED,      // look 2 fading into look 1
        HOT,           // look 1
        PRESSED,       // look 2
        NO_BACKGROUND  // any other value paints no background
    };

    AnimatePicButton();

    void Paint(kit::Draw& w) override;
    void MouseEnter(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;
    void LeftDown(kit::Point p, kit::dword keyflags) override;
    void LeftUp(kit::Point p, kit::dword keyflags) override;

    // From now on no focus rectangle while the button has the keyboard focus.
    AnimatePicButton& NoFocusRect() {
        no_focus_rect = true;
        Refresh();
        return *this;
    }
    // Where the label area starts (its top-left corner), for the label and its halo.
    AnimatePicButton& SetLabelOffset(kit::Point offset) {
        label_offset = kit::Size(offset.x, offset.y);
        Refresh();
        return *this;
    }

    int GetLookState() const { return state; }
    // Progress of the running fade, 0 to 100.
    int GetPercent() const { return percent; }
    // The fade's animator (50 ms, 3 steps, kept between fades).
    Animator& GetAnimator();

    bool no_focus_rect = false;                       // never draw the focus rectangle
    bool halo = false;                                // soft halo behind the label
    kit::Color halo_color = kit::Color(255, 255, 255);
    kit::Size halo_inset = kit::Size(0, 0);           // halo area's start right of and below the label area
    kit::Size label_offset = kit::Size(3, 3);         // top-left corner of the label area

protected:
    // Background, disabled look, halo, label and focus rectangle.
    void PaintButton(kit::Draw& w);
    void StartFade(int look_state);
    // Whether the label is shown pressed (it moves by the style's press offset).
    bool IsPushed() const { return IsPush() || IsKeyPush(); }

    int state = IDLE;

private:
    void OnStep(kit::Ctrl* ctrl, int step, int steps);
    void OnFinish();
    void PaintBackground(kit::Draw& w, kit::Size sz);
    void PaintHalo(kit::Draw& w, const kit::Rect& label_area, int vs);

    // The two looks of the running fade, painted at the control's size (made once per fade).
    struct FadeLooks {
        kit::Value from_look, to_look;
        kit::Size size;
        kit::Image from, to;
    };
    const FadeLooks& GetFadeLooks(const kit::Value& from, const kit::Value& to, kit::Size sz);

    kit::Ptr<Animator> anim;
    int percent = 0;
    FadeLooks fade_looks;
};

}  // namespace ctrls
