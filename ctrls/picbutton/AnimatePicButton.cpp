#include "ctrls/picbutton/AnimatePicButton.h"
#include "ctrls/image/ImageUtil.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Drawing.h"
#include "kit/draw/ImageDraw.h"
#include "kit/draw/SColor.h"
#include "kit/image/ImageOps.h"

namespace ctrls {

namespace {
// A look painted over a transparent picture of the control's size, so looks of any kind and
// size blend pixel for pixel.
kit::Image LookImage(const kit::Value& look, kit::Size sz) {
    kit::ImageDraw iw(sz);
    kit::ChPaint(iw, kit::Rect(sz), look);
    return iw;
}
}  // namespace

AnimatePicButton::AnimatePicButton() { GetAnimator(); }

Animator& AnimatePicButton::GetAnimator() {
    if (!anim) {
        // Made again when someone stopped the button's animators; the state hook deletes it
        // with the button.
        auto* a = new Animator(this);
        a->SetTiming(50, 3);
        a->SetAutoDelete(false);
        a->WhenStep = [this](kit::Ctrl* c, int step, int steps) { OnStep(c, step, steps); };
        a->WhenFinish = [this] { OnFinish(); };
        anim = a;
    }
    return *anim;
}

void AnimatePicButton::OnStep(kit::Ctrl*, int step, int steps) {
    percent = (step + 1) * 100 / (steps + 1);
    Refresh();
}

void AnimatePicButton::OnFinish() {
    if (state == ENTERING || state == RELEASED) state = HOT;
    else if (state == LEAVING) state = IDLE;
    Refresh();
}

void AnimatePicButton::StartFade(int look_state) {
    state = look_state;
    GetAnimator().Start();
}

void AnimatePicButton::MouseEnter(kit::Point p, kit::dword keyflags) {
    Button::MouseEnter(p, keyflags);
    if (state != PRESSED) StartFade(ENTERING);
}

void AnimatePicButton::MouseLeave() {
    Button::MouseLeave();
    if (state != PRESSED) StartFade(LEAVING);
}

void AnimatePicButton::LeftDown(kit::Point p, kit::dword keyflags) {
    if (!IsEnabled() || IsReadOnly()) return;
    GetAnimator().Stop(false);
    state = PRESSED;
    SetCapture();
    Button::LeftDown(p, keyflags);
}

void AnimatePicButton::LeftUp(kit::Point p, kit::dword) {
    if (state != PRESSED) return;   // the press went elsewhere
    GetAnimator().Stop(false);
    ReleaseCapture();
    EndPush();
    if (kit::Rect(GetSize()).Contains(p)) {
        StartFade(RELEASED);
        PerformAction();
    } else {
        StartFade(LEAVING);
    }
}

const AnimatePicButton::FadeLooks& AnimatePicButton::GetFadeLooks(const kit::Value& from, const kit::Value& to,
                                                                   kit::Size sz) {
    FadeLooks& f = fade_looks;
    if (f.size != sz || !(f.from_look == from) || !(f.to_look == to)) {
        f.from_look = from;
        f.to_look = to;
        f.size = sz;
        f.from = LookImage(from, sz);
        f.to = LookImage(to, sz);
    }
    return f;
}

void AnimatePicButton::PaintBackground(kit::Draw& w, kit::Size sz) {
    const Style& st = GetStyle();
    auto blend = [&](int from, int to) {
        const FadeLooks& f = GetFadeLooks(st.look[from], st.look[to], sz);
        w.DrawImage(0, 0, imgutil::BlendImages(f.from, f.to, percent, 100));
    };
    switch (state) {
    case IDLE: kit::ChPaint(w, kit::Rect(sz), st.look[0]); break;
    case ENTERING: blend(0, 1); break;
    case LEAVING: blend(1, 0); break;
    case RELEASED: blend(2, 1); break;
    case HOT: kit::ChPaint(w, kit::Rect(sz), st.look[1]); break;
    case PRESSED: kit::ChPaint(w, kit::Rect(sz), st.look[2]); break;
    default: break;
    }
}

void AnimatePicButton::PaintHalo(kit::Draw& w, const kit::Rect& area, int vs) {
    kit::Size sz = GetSize();
    kit::DrawingDraw dd(sz);
    PaintLabel(dd, area, vs);
    kit::Image glow = imgutil::RenderToAlphaImage(dd.GetResult(), sz.cx, sz.cy, halo_color, 2);
    kit::Rect r = kit::RectC(area.left + halo_inset.cx, area.top + halo_inset.cy, sz.cx - 6 - halo_inset.cx,
                             sz.cy - 6 - halo_inset.cy);
    if (r.IsEmpty()) return;
    w.DrawImage(r, glow, r);   // the halo's own part of the rectangle, unscaled
}

void AnimatePicButton::PaintButton(kit::Draw& w) {
    kit::Size sz = GetSize();
    const Style& st = GetStyle();
    PaintBackground(w, sz);
    int vs = VisualState();
    if (vs == 3) kit::ChPaint(w, kit::Rect(sz), st.look[3]);
    kit::Point press = IsPushed() ? st.pressoffset : kit::Point(0, 0);
    kit::Rect area = kit::RectC(label_offset.cx + press.x, label_offset.cy + press.y, sz.cx - 6, sz.cy - 6);
    if (halo) PaintHalo(w, area, vs);
    PaintLabel(w, area, vs);
    if (HasFocus() && !no_focus_rect) {
        kit::Rect fr = kit::Rect(sz).Deflated(st.focusmargin);
        if (!fr.IsEmpty()) kit::DrawFocus(w, fr, kit::SColorText());
    }
}

void AnimatePicButton::Paint(kit::Draw& w) { PaintButton(w); }

}  // namespace ctrls
