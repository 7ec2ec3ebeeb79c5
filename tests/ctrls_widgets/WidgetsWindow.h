#pragma once
// A window showing each animated widget of the control library, for a person to look at:
// fading picture buttons, a spinner, a progress bar driven by a value animator, a slider, a
// box that slides, a look frame, account tiles, and buttons that pop up a balloon and a fade.
#include "ctrls/account/AccountSelCtrl.h"
#include "ctrls/balloon/BalloonCtrl.h"
#include "ctrls/frameanim/AnimationCtrl.h"
#include "ctrls/frameanim/FadeCtrl.h"
#include "ctrls/lookframe/AFrame.h"
#include "ctrls/picbutton/AnimateIconButton.h"
#include "ctrls/picbutton/SectionAnimatePicBtn.h"
#include "ctrls/progress/ProgressCtrl.h"
#include "ctrls/slider/ImageSlider.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/StaticText.h"

namespace ctrls::gallery {

class WidgetsWindow : public kit::TopWindow {
public:
    WidgetsWindow();
    ~WidgetsWindow() override;

    void Paint(kit::Draw& w) override;
    bool Key(kit::dword key, int count) override;

    // Opens the balloon under its button, as a click on it does.
    void ShowBalloon();
    // Pops up the fading picture, as a click on its button does; answers it (gone after its
    // WhenDone).
    FadeCtrl* ShowFade();

    AnimatePicButton fade_button, halo_button, balloon_button, slide_button;
    SectionAnimatePicBtn sections;
    AnimateIconButton icon_button;
    AnimationCtrl spinner;
    ProgressCtrl progress;
    ImageSlider slider;
    kit::StaticText slider_value;
    kit::StaticRect box;      // slides back and forth
    kit::StaticText framed;   // wears the look frame
    AFrame frame;
    AccountSelCtrl tiles[3];
    AccountSelCtrl read_only_tile;
    BalloonCtrl balloon;
    kit::StaticText captions[6];

private:
    void Slide();
    void LoopProgress();
    bool box_right = false;
};

}  // namespace ctrls::gallery
