/*
 * Keeps the base and current colour and the shifts derived from them, which tint colours, pictures
 * and values. The setters store their input and recompute the shifts, and some then fire an event.
 * The handlers joined by InitColorizing drop the cached values and have the controls load theirs
 * again, now with the new shifts.
 */
#include "skin/colorize/Colorize.h"
#include <array>
#include <cmath>
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"
#include "skin/binding/SkinBinding.h"
#include "skin/loader/SkinDataLoader.h"

namespace skin {

namespace {

struct ColorizeState {
    kit::Color base, cur;
    kit::Image baseImage;
    int baseImageMode = 0;
    imgutil::Shifts shifts;
};

ColorizeState& State() {
    static ColorizeState state;
    return state;
}

void Recompute() { State().shifts = imgutil::ComputeShifts(State().base, State().cur); }

// A pixel's straight colour as HSI (a transparent pixel reads as black).
void PixelHsi(kit::RGBA p, double& h, double& s, double& i) {
    if (p.a == 0) {
        h = s = i = 0;
        return;
    }
    const double a = p.a;
    imgutil::RgbToHsi(p.r / a, p.g / a, p.b / a, h, s, i);
}

}  // namespace

kit::Color DefaultBaseColor() { return kit::Color(27, 111, 180); }

void SetBaseColor(kit::Color c) {
    State().base = c;
    Recompute();
}

void SetBaseColorFromImage(const kit::Image& img) { SetBaseColor(DominantColor(img)); }

// The state is complete before the event fires, since the handlers work with the new shifts. The
// base-image mode stays as it was.
void SetCurColor(kit::Color c) {
    State().cur = c;
    State().baseImage = kit::Image();
    Recompute();
    WhenColorize()();
}

void SetColorize(const kit::Image& img, kit::Color c, int mode) {
    State().baseImageMode = mode;
    State().cur = c;
    Recompute();
    State().baseImage = img;
    WhenColorize()();
}

void SetAnimateColorize(kit::Color c, const kit::Image& img) {
    State().cur = c;
    Recompute();
    State().baseImage = img;
    WhenAnimateColorize()();
}

// With no event, values already loaded keep their old tint; only later Colorize calls use the new
// colour.
void PreviewColor(kit::Color c) {
    State().cur = c;
    Recompute();
}

kit::Color GetBaseColor() { return State().base; }
kit::Color GetCurColor() { return State().cur; }
const kit::Image& GetBaseImage() { return State().baseImage; }
int GetBaseImageMode() { return State().baseImageMode; }
const imgutil::Shifts& GetShifts() { return State().shifts; }

bool IsColorizing() { return !State().shifts.IsIdentity(); }

kit::Color Colorize(kit::Color c) {
    if (!IsColorizing() || kit::IsNull(c)) return c;
    return kit::ToColor(imgutil::ShiftPixel(kit::ToRGBA(c), State().shifts));
}

kit::Image Colorize(const kit::Image& img) {
    if (!IsColorizing() || img.IsEmpty()) return img;
    kit::ImageBuffer b(img);
    kit::RGBA* p = b.Begin();
    for (int n = b.GetLength(); n > 0; --n, ++p) *p = imgutil::ShiftPixel(*p, State().shifts);
    return kit::Image(b);
}

kit::Value Colorize(const kit::Value& v) {
    if (!IsColorizing()) return v;
    if (v.Is<kit::Color>()) return Colorize(v.To<kit::Color>());
    if (v.Is<kit::Image>()) return Colorize(v.To<kit::Image>());
    return v;
}

kit::Color DominantColor(const kit::Image& img) {
    const kit::RGBA* px = img.Begin();
    const int n = img.GetLength();
    // Ten hue bins of 0.1 each; the eleventh catches H = 1, the same hue as 0, and is added to bin
    // 0 below. Gray, black and transparent pixels have H 0 and so count there too.
    std::array<int, 11> bins{};
    for (int k = 0; k < n; ++k) {
        double h, s, i;
        PixelHsi(px[k], h, s, i);
        ++bins[std::clamp(int(h * 10), 0, 10)];
    }
    bins[0] += bins[10];
    int best = 0;
    // On a tie the lower bin wins.
    for (int b = 1; b < 10; ++b)
        if (bins[b] > bins[best]) best = b;
    if (bins[best] == 0) return kit::Black();
    const double centre = best * 0.1 + 0.05;
    double sh = 0, ss = 0, si = 0;
    int count = 0;
    for (int k = 0; k < n; ++k) {
        double h, s, i;
        PixelHsi(px[k], h, s, i);
        const double d = std::abs(h - centre);
        // Distance around the hue circle: 0.98 lies 0.07 from the centre 0.05, not 0.93. The limit
        // of 0.1 takes in the winning bin and half of each neighbour.
        if (std::min(d, 1 - d) > 0.1) continue;
        sh += h;  // averaged as plain numbers, not around the circle
        ss += s;
        // The cap keeps near-white pixels from washing out the result.
        si += std::min(i, 0.8);
        ++count;
    }
    if (count == 0) return kit::Black();
    return imgutil::HsiToColor(sh / count, ss / count, si / count);
}

kit::Color DominantColorScaled(const kit::Image& img, int size) {
    kit::Size sz = img.GetSize();
    if (size >= sz.cx && size >= sz.cy) return DominantColor(img);
    if (size < sz.cx) sz = kit::Size(size, sz.cy * size / sz.cx);
    else sz = kit::Size(sz.cx * size / sz.cy, size);
    return DominantColor(kit::Rescale(img, sz));
}

void LoadBaseColors() {
    SkinDataLoader* l = GetSkinLoader();
    if (const kit::Color* c = l->FindColorByRef("BaseColor")) SetBaseColor(*c);
    // Read after BaseColor, so the picture wins where the skin gives both.
    if (const kit::Image* img = l->FindImageByRef("BaseImage")) SetBaseColorFromImage(*img);
    if (!kit::IsNull(State().cur)) return;
    const kit::Color* cur = l->FindColorByRef("CurColor");
    // Falling back to the base colour gives the identity, so the skin shows untinted. WhenColorize
    // fires even then.
    SetCurColor(cur ? *cur : State().base);
}

kit::Callback& WhenColorize() {
    static kit::Callback chain;
    return chain;
}

kit::Callback& WhenAnimateColorize() {
    static kit::Callback chain;
    return chain;
}

void OnColorize() {
    // The caches must go first: controls that reloaded before this could get values made with the
    // old shifts.
    ResetLoadedValues();
    ApplySystemColors();
    ReapplyColorized();
}

void OnAnimateColorize() {
    ResetLoadedValues();
    ReapplyAnimated();
}

void InitColorizing() {
    static bool done = false;
    // A second pass would append the handlers again, and each event would run them twice.
    if (done) return;
    done = true;
    // Both functions read the shifts at each call, so a colour change needs no new registration.
    GetSkinLoader()->SetColorizer([](kit::Color c) { return Colorize(c); },
                                  [](const kit::Image& img) { return Colorize(img); });
    WhenColorize() << OnColorize;
    WhenAnimateColorize() << OnAnimateColorize;
}

}  // namespace skin
