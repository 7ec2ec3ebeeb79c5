#include "ctrls/slider/ImageSlider.h"
#include <algorithm>
#include "kit/draw/ChPaint.h"
#include "kit/image/ImageOps.h"

namespace ctrls {

namespace {
void InitDefault(ImageSlider::Style& s) {
    s.bg = kit::CreateImage(kit::Size(1, 10), kit::Color(128, 0, 0));
    s.slider = kit::CreateImage(kit::Size(10, 18), kit::Color(0, 0, 128));
    s.gap = 2;
    s.jumprange = false;
    s.jumpstart = s.jumpend = 0;
}
}  // namespace

const ImageSlider::Style& ImageSlider::StyleDefault() { return kit::ChStyleInstance<Style, InitDefault>(); }

ImageSlider::ImageSlider() : style(&StyleDefault()) {
    Transparent();
    SetStyle(&StyleDefault());
}

ImageSlider& ImageSlider::SetStyle(const Style* s) {
    style = s ? s : &StyleDefault();
    Refresh();
    return *this;
}

int ImageSlider::Half() const { return style->slider.GetWidth() / 2; }
int ImageSlider::Edge() const { return Half() + style->gap; }
int ImageSlider::Track() const { return GetSize().cx - style->slider.GetWidth() - 2 * style->gap; }

double ImageSlider::GetValue() const {
    int track = Track();
    if (track <= 0) return 0;
    return std::clamp(double(pos.x - Edge()) / track, 0.0, 1.0);
}

// The same track length as GetValue, so a value set reads back unchanged.
void ImageSlider::SetValue(double v) {
    pos.x = int(std::max(Track(), 0) * v + Edge());
    Refresh();
}

void ImageSlider::FireSlide() { WhenSlide(GetValue()); }

void ImageSlider::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    const kit::Image& bg = style->bg;
    if (!bg.IsEmpty()) kit::ChPaint(w, kit::RectC(0, (sz.cy - bg.GetHeight()) / 2, sz.cx, bg.GetHeight()), bg);
    const kit::Image& knob = style->slider;
    if (knob.IsEmpty()) return;
    int edge = Edge();
    int c = std::max(edge, std::min(pos.x, sz.cx - edge));
    w.DrawImage(c - Half(), (sz.cy - knob.GetHeight()) / 2, knob);
}

void ImageSlider::MoveKnob(kit::Point p) {
    if (!style->jumprange) {
        pos = p;
        return;
    }
    int edge = Edge(), track = Track();
    int lo = edge + track * style->jumpstart / 100, hi = edge + track * style->jumpend / 100;
    if (p.x >= hi || p.x <= lo) {
        pos = p;
        return;
    }
    if (p.x >= hi - 5 || p.x <= lo + 5) return;   // near the band's edges the knob stays
    if (p.x > pos.x && last.x < p.x) pos.x = hi;
    else if (p.x < pos.x && last.x > p.x) pos.x = lo;
    pos.y = p.y;
}

void ImageSlider::LeftDown(kit::Point p, kit::dword) {
    pressed = true;
    SetCapture();
    if (p != pos) {
        MoveKnob(p);
        kit::Ptr<kit::Ctrl> self(this);
        FireSlide();
        if (!self) return;
        Refresh();
    }
    last = p;
}

void ImageSlider::MouseMove(kit::Point p, kit::dword) {
    if (!pressed || p == pos) return;
    MoveKnob(p);
    last = p;
    kit::Ptr<kit::Ctrl> self(this);
    FireSlide();
    if (self) Refresh();
}

void ImageSlider::LeftUp(kit::Point, kit::dword) {
    kit::Ptr<kit::Ctrl> self(this);
    WhenRelease();
    if (!self) return;
    pressed = false;
    ReleaseCapture();
}

}  // namespace ctrls
