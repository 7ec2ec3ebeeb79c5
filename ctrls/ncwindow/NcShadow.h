#pragma once
// The drop shadow around a shaped custom-frame window: the rings (one alpha band each) and the
// layered shadow window (every translucent pixel at once), and the window regions they use.
#include <cstdint>
#include <vector>
#include "ctrls/ncwindow/NcCtrlBase.h"
#include "ctrls/ncwindow/NcShape.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/image/Image.h"

namespace ctrls {

class NcCtrlBase::Shadow : public kit::Ctrl {
public:
    Shadow(NcCtrlBase* painter, kit::Ctrl* window);
    void Paint(kit::Draw& w) override;
    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;

    NcCtrlBase* painter;
    kit::Ctrl* window;
    bool enabled = true;
    std::vector<kit::Rect> region;   // the last region this ring took
};

// A layered pop-up over the window's rectangle showing the semi-transparent pixels of the
// shadow image stretched to it; it takes no input.
class ShadowWnd : public kit::Ctrl {
public:
    ShadowWnd(const kit::Image& img, kit::Ctrl* owner);
    void Paint(kit::Draw& w) override {}
    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override { return kit::Image(); }

    static void SetScreenRect(ShadowWnd* wnd, const kit::Rect& r);
    // The constant alpha shared by every shadow window; a change redraws this one.
    void SetShadowAlpha(std::uint8_t a, const kit::Rect& r);
    void Update(const kit::Rect& r);

    // The pixels shown for a size: corners of hot spot + 1 unscaled, the rest by nearest
    // neighbour; only alpha 1 to 254 kept, scaled by the shared constant alpha.
    static kit::Image Stretch(const kit::Image& img, kit::Size sz);
    static std::uint8_t GetSharedAlpha();

    kit::Rect opaque_margins;
    kit::Rect last_rect;
    kit::Image image;
    kit::Ctrl* owner;
    int updates = 0;   // layered images pushed
};

// Cuts c's window to the mask pixels whose level is in lo..hi (mask laid over the screen
// rectangle r). A list equal to cache changes nothing and answers true; no window, an empty r
// or an empty list answers false and keeps the region.
bool SetWindowRegionFromMask(kit::Ctrl* c, const kit::Rect& r, const FrameMask& mask, int lo, int hi,
                             std::vector<kit::Rect>& cache);
// Removes c's region; false without a window.
bool ClearWindowRegion(kit::Ctrl* c);

}  // namespace ctrls
