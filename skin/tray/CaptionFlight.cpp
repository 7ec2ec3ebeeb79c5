#include "skin/tray/CaptionFlight.h"
#include <algorithm>
#include "kit/core/TimeCallback.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"

namespace skin {

CaptionFlight::~CaptionFlight() { kit::KillTimeCallback(this); }

CaptionFlight& CaptionFlight::Get() {
    static CaptionFlight* flight = new CaptionFlight;  // a control may not die after the kit
    return *flight;
}

kit::Rect CaptionFlight::At(const kit::Rect& a, const kit::Rect& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto mix = [t](int x, int y) { return x + int((y - x) * t + (y >= x ? 0.5 : -0.5)); };
    return kit::Rect(mix(a.left, b.left), mix(a.top, b.top), mix(a.right, b.right), mix(a.bottom, b.bottom));
}

kit::Rect CaptionFlight::CaptionOf(const kit::Rect& window) {
    return kit::Rect(window.left, window.top, window.right, window.top + std::min(kCaptionCy, window.Height()));
}

void CaptionFlight::Start(const kit::Rect& a, const kit::Rect& b, const kit::Rect& keepClear) {
    from = a;
    to = b;
    clear = keepClear;
    start = kit::msecs();
    flying = true;
    if (!IsOpen()) {
        Hide();  // until Place knows whether the first frame may show
        SetRect(from);
        PopUp(nullptr, false, false, false, true);
    }
    Place(from);
    kit::KillSetTimeCallback(kFrameMs, [this] { Step(); }, this);
}

// A frame over the kept place is not shown, and the bar is hidden before it moves there: a moved
// window takes its pixels along, which the tray would never paint over.
void CaptionFlight::Place(const kit::Rect& bar) {
    const bool shows = !bar.Intersects(clear);
    if (!shows) Hide();
    SetRect(bar);
    if (shows) Show();
}

void CaptionFlight::Step() {
    const int elapsed = kit::msecs(start);
    if (elapsed >= kDurationMs) {
        flying = false;
        Close();
        return;
    }
    Place(At(from, to, double(elapsed) / kDurationMs));
    kit::SetTimeCallback(kFrameMs, [this] { Step(); }, this);
}

void CaptionFlight::Paint(kit::Draw& w) {
    const kit::Size sz = GetSize();
    w.DrawRect(0, 0, sz.cx, sz.cy, kit::SColorShadow());
    w.DrawRect(1, 1, sz.cx - 2, sz.cy - 2, kit::SColorHighlight());
}

}  // namespace skin
