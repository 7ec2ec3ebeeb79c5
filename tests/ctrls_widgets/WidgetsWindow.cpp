/*
 * Builds the gallery in the constructor: styles made from drawn pictures, then widgets in rows at
 * fixed positions, with lambdas that tie clicks and slider moves to the window's own methods. The
 * progress bar keeps moving because the finish callback of one animator starts the next, while the
 * box moves once per call of Slide. Both pop-ups are placed from screen rectangles; the balloon is
 * a member used again at each showing, and the fade is a new object each time.
 */
#include "tests/ctrls_widgets/WidgetsWindow.h"
#include <cstdio>
#include "ctrls/animation/MotionAnimator.h"
#include "ctrls/animation/ValueAnimator.h"
#include "ctrls/frameanim/FadeCtrl.h"
#include "kit/draw/Draw.h"
#include "kit/image/ImageOps.h"
#include "tests/ctrls_widgets/Pictures.h"

namespace ctrls::gallery {

namespace {

// The style is built on the first call and kept in a function static, so later callers get a
// reference to the same object.
const kit::Button::Style& BlueButton() {
    static kit::Button::Style s = [] {
        kit::Button::Style st = kit::Button::StyleNormal();
        st.look[0] = ButtonLook(kit::Color(90, 140, 210), kit::Color(50, 100, 180), kit::Color(30, 70, 140));
        st.look[1] = ButtonLook(kit::Color(150, 200, 255), kit::Color(90, 150, 230), kit::Color(40, 90, 170));
        st.look[2] = ButtonLook(kit::Color(30, 70, 140), kit::Color(50, 100, 180), kit::Color(20, 50, 110));
        st.look[3] = ButtonLook(kit::Color(200, 200, 200), kit::Color(170, 170, 170), kit::Color(140, 140, 140));
        for (auto& c : st.textcolor) c = kit::Color(255, 255, 255);
        st.pressoffset = kit::Point(1, 1);
        return st;
    }();
    return s;
}

// Starts from a copy of BlueButton, so looks 2 and 3 and the press offset stay those of the blue
// button.
const kit::Button::Style& DarkButton() {
    static kit::Button::Style s = [] {
        kit::Button::Style st = BlueButton();
        st.look[0] = ButtonLook(kit::Color(40, 50, 70), kit::Color(20, 25, 40), kit::Color(10, 10, 20));
        st.look[1] = ButtonLook(kit::Color(60, 75, 105), kit::Color(30, 40, 60), kit::Color(10, 10, 20));
        // This text is about as dark as the look behind it; the pale halo set in the constructor
        // is what makes the label stand out.
        for (auto& c : st.textcolor) c = kit::Color(20, 20, 30);
        return st;
    }();
    return s;
}

// The constructor passes this style on by address, so it has to outlive the call that made it; the
// static sees to that.
const ProgressCtrl::Style& GreenProgress() {
    static ProgressCtrl::Style s = [] {
        ProgressCtrl::Style st = ProgressCtrl::StyleDefault();
        st.bg = ButtonLook(kit::Color(235, 235, 235), kit::Color(210, 210, 210), kit::Color(160, 160, 160));
        st.block = ButtonLook(kit::Color(120, 210, 120), kit::Color(60, 160, 60), kit::Color(40, 120, 40));
        return st;
    }();
    return s;
}

}  // namespace

WidgetsWindow::WidgetsWindow() {
    Title("Control library widgets");
    SetRect(80, 80, 640, 430);
    const char* titles[] = {"Picture buttons (hover, press)", "Spinner, progress, slider", "Motion and look frame",
                            "Account tiles", "Pop-ups", "中文：动画控件"};
    int caption_y[] = {10, 110, 200, 280, 380, 400};
    for (int i = 0; i < 6; ++i) {
        captions[i].SetText(titles[i]);
        Add(captions[i].LeftPos(10, 300).TopPos(caption_y[i], 18));
    }
    // The last two captions are placed again, in the right-hand column at x 360, so their entries
    // in caption_y do not count.
    captions[4].LeftPos(360, 200).TopPos(280, 18);
    captions[5].LeftPos(360, 270).TopPos(395, 18);

    fade_button.SetStyle(BlueButton());
    fade_button.SetLabel("Fade");
    Add(fade_button.LeftPos(10, 100).TopPos(34, 30));
    halo_button.SetStyle(DarkButton());
    halo_button.SetLabel("Halo text");
    halo_button.halo = true;
    halo_button.halo_color = kit::Color(200, 230, 255);
    Add(halo_button.LeftPos(120, 110).TopPos(34, 30));
    sections.SetStyle(BlueButton());
    sections.SetLabel("Sections");
    for (kit::Color c : {kit::Color(240, 120, 60), kit::Color(240, 200, 60), kit::Color(120, 200, 90)})
        sections.AddSection(ButtonLook(c, c, kit::Color(90, 90, 90)), 400);
    Add(sections.LeftPos(240, 100).TopPos(34, 30));
    sections.Play();
    icon_button.SetStyle(BlueButton());
    icon_button.SetIcons(Disc(18, kit::Color(255, 255, 255)), Disc(18, kit::Color(255, 220, 60)),
                         Disc(18, kit::Color(160, 160, 160)), 11, 6);
    Add(icon_button.LeftPos(350, 40).TopPos(34, 30));

    std::vector<kit::Image> frames = SpinnerFrames(32);
    for (const kit::Image& f : frames) spinner.AddFrame(f, 100);
    Add(spinner.LeftPos(10, 32).TopPos(134, 32));
    spinner.Play();
    progress.SetStyle(&GreenProgress());
    progress.total = 100;
    Add(progress.LeftPos(60, 200).TopPos(140, 20));
    // Comes after total is set to 100, the end of the animator's range, so that pos sweeps the
    // whole bar.
    LoopProgress();
    Add(slider.LeftPos(280, 200).TopPos(134, 30));
    Add(slider_value.LeftPos(490, 100).TopPos(140, 20));
    slider.WhenSlide = [this](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "value %.2f", v);
        slider_value.SetText(b);
    };
    slider.SetValue(0.3);
    // Runs the callback once by hand, so the label has its text before anyone moves the slider; a
    // value of 0.3 reads "value 0.30".
    slider.WhenSlide(slider.GetValue());

    slide_button.SetStyle(BlueButton());
    slide_button.SetLabel("Slide");
    slide_button.WhenAction = [this] { Slide(); };
    Add(slide_button.LeftPos(10, 80).TopPos(224, 30));
    box.Color(kit::Color(230, 120, 40));
    Add(box.LeftPos(100, 40).TopPos(224, 30));
    frame.look = ButtonLook(kit::Color(250, 250, 250), kit::Color(220, 220, 235), kit::Color(120, 120, 160));
    frame.margin = kit::Rect(6, 6, 6, 6);
    framed.SetFrame(frame);
    framed.SetText("  In a look frame");
    Add(framed.LeftPos(420, 200).TopPos(214, 50));

    kit::Color grounds[] = {kit::Color(120, 170, 230), kit::Color(230, 160, 120), kit::Color(150, 210, 150)};
    // The portraits measure 90 x 120, 120 x 100 and 150 x 80, so the square tiles are tried with
    // tall and wide pictures. Only the first tile starts checked.
    for (int i = 0; i < 3; ++i) {
        Add(tiles[i].LeftPos(10 + 80 * i, 70).TopPos(300, 70));
        tiles[i].SetImage(Portrait(90 + 30 * i, 120 - 20 * i, grounds[i]));
        tiles[i].SetChecked(i == 0);
    }
    Add(read_only_tile.LeftPos(260, 70).TopPos(300, 70));
    read_only_tile.SetImage(Portrait(100, 100, kit::Color(200, 200, 120)));
    read_only_tile.HideControls();

    balloon_button.SetStyle(BlueButton());
    balloon_button.SetLabel("Balloon");
    balloon_button.WhenAction = [this] { ShowBalloon(); };
    Add(balloon_button.LeftPos(360, 100).TopPos(310, 30));
    fade_button.WhenAction = [this] { ShowFade(); };
    balloon.text = "A balloon tip\n气球提示：文字经过字体映射";
}

WidgetsWindow::~WidgetsWindow() {
    // The balloon was popped up for balloon_button, so it is closed while the button and the
    // window still exist.
    if (balloon.IsOpen()) balloon.Close();
    // Members are destroyed in reverse order of declaration, so frame goes before framed, which
    // was given it in the constructor. The frame is taken off here, while both are alive.
    framed.ClearFrames();
}

void WidgetsWindow::Paint(kit::Draw& w) {
    w.DrawRect(GetSize(), kit::Color(246, 246, 250));
}

bool WidgetsWindow::Key(kit::dword key, int count) {
    // Escape calls WhenClose rather than Close, which leaves the outcome to whatever is bound
    // there; returning true marks the key as used.
    if (key == kit::K_ESCAPE) {
        WhenClose();
        return true;
    }
    return TopWindow::Key(key, count);
}

// Flips box_right and sends the box to the matching side: the first call goes to x 340, the next
// back to 100. An animator still at work on the box is stopped first, so that two do not pull it
// different ways.
void WidgetsWindow::Slide() {
    StopAnimators<MotionAnimator>(&box);
    auto* m = new MotionAnimator(box, EaseInOutOvershoot);
    box_right = !box_right;
    m->SetToRect(kit::RectC(box_right ? 340 : 100, 224, 40, 30));
    m->SetTiming(50, 10);
    // Puts the box exactly on its end rectangle. The lambda captures this, so it reads box_right
    // when it runs, not when it is made.
    m->WhenFinish = [this] { box.SetRect(kit::RectC(box_right ? 340 : 100, 224, 40, 30)); };
    m->Start();
}

// One call makes one sweep from 0 to 100, and the finish callback calls the method again with a
// fresh animator. Each step stores pos and asks for a repaint.
void WidgetsWindow::LoopProgress() {
    auto* v = new ValueAnimator(progress, 0, 100, LinearEasing);
    v->SetTiming(40, 100);
    v->WhenValue = [this](int x) {
        progress.pos = x;
        progress.Refresh();
    };
    v->WhenFinish = [this] { LoopProgress(); };
    v->Start();
}

void WidgetsWindow::ShowBalloon() {
    // PopUp is given screen coordinates, hence the screen rectangle; the gap of 2 pixels is
    // checked in Window_test.cpp.
    kit::Rect r = balloon_button.GetScreenRect();
    balloon.PopUp(&balloon_button, r.left, r.bottom + 2);
}

FadeCtrl* WidgetsWindow::ShowFade() {
    // The last argument, 230, is the strength from which the compositor test works out its blended
    // colour; change both together.
    auto* f = new FadeCtrl(1500, 40, 10, 230);
    f->image = Portrait(120, 90, kit::Color(120, 170, 230));
    kit::Rect r = GetScreenRect();
    // The rectangle has the size of the portrait, 120 x 90, and ends 40 pixels short of the right
    // edge of a window 640 wide.
    f->SetRect(r.left + 480, r.top + 20, 120, 90);
    f->PopUp(this, true, false);
    f->Start();
    return f;
}

}  // namespace ctrls::gallery
