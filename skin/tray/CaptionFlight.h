#pragma once
// A caption-sized bar flying between two screen rectangles in a pop-up of its own, driven by
// the kit's time callbacks (and so by their clock in tests).
#include "kit/ctrl/Ctrl.h"

namespace skin {

class CaptionFlight : public kit::Ctrl {
public:
    static constexpr int kDurationMs = 200;
    static constexpr int kFrameMs = 15;
    static constexpr int kCaptionCy = 22;

    ~CaptionFlight() override;
    // Flies from the caption strip of from to to; a flight under way is replaced. The bar never
    // covers keepClear (the tray icon's place: a tray need not repaint what a window covered
    // there): a frame that would touch it is not shown.
    void Start(const kit::Rect& from, const kit::Rect& to, const kit::Rect& keepClear = kit::Rect(0, 0, 0, 0));
    bool IsFlying() const { return flying; }
    void Paint(kit::Draw& w) override;

    // The bar at fraction t (0 to 1) of the way, each edge moving evenly.
    static kit::Rect At(const kit::Rect& from, const kit::Rect& to, double t);
    // The caption strip of a window's rectangle.
    static kit::Rect CaptionOf(const kit::Rect& window);

    // The one flight of the process.
    static CaptionFlight& Get();

private:
    void Step();
    void Place(const kit::Rect& bar);
    kit::Rect from, to, clear;
    kit::dword start = 0;
    bool flying = false;
};

}  // namespace skin
