#pragma once
// The custom-frame top-level window: a frameless window that paints its skinned frame (
// background, logo, caption), is moved by its caption (or anywhere), sized by its borders and
// grip, maximised by a double click on the caption, and cut to the outline of its background
// image with a drop shadow around it where a compositor shows translucency.
#include <memory>
#include <vector>
#include "ctrls/ncwindow/NcCtrlBase.h"
#include "kit/core/TimeCallback.h"
#include "kit/core/Vector.h"
#include "kit/ctrl/TopWindow.h"

namespace ctrls {

class ShadowWnd;

template <class T>
class NcCtrl;

template <>
class NcCtrl<kit::TopWindow> : public NcCtrlBase, public kit::TopWindow {
public:
    NcCtrl();
    ~NcCtrl() override;

    void SetStyle(const Style* s) override;
    void PaintFrame(kit::Draw& w, const kit::Rect& r) override;
    // Sizeable and not maximised.
    virtual bool CanResize() const;

    void CtrlPaint(kit::Draw& w, const kit::Rect& clip) override;
    void NcCreate() override;
    kit::LRESULT WindowProc(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) override;
    void Paint(kit::Draw& w) override;
    void LeftDown(kit::Point p, kit::dword keyflags) override;
    void LeftDouble(kit::Point p, kit::dword keyflags) override;
    kit::Image CursorImage(kit::Point p, kit::dword keyflags) override;
    void GotFocus() override;
    void LostFocus() override;
    void ChildGotFocus() override;
    void ChildLostFocus() override;
    void State(int reason) override;
    void Layout() override;
    void Close() override;

    // The frame zone of a point in window coordinates; -1 without a style.
    int HitTest(int x, int y) const;
    // Changes the caption and repaints; the same text changes nothing.
    void SetCaption(const kit::String& text);
    const kit::String& GetCaption() const { return caption; }
    void ToggleMaximize();
    // Whether the frame is drawn as focused: the window, a control in it or a pop-up it owns is
    // active.
    bool IsFrameFocused() const;

    // The window's outline and bands from the background image stretched over r.
    void UpdateWindowShape(const kit::Rect& r, const kit::Image& img);
    void ClearWindowRegions();
    void UpdateShadowWnd();

    int GetHitZone() const { return hit_zone; }
    int GetRingCount() const { return shadows.GetCount(); }
    Shadow& GetRing(int i) { return shadows[i]; }
    ShadowWnd* GetShadowWnd() const { return shadow_wnd.get(); }
    int GetAlpha() const { return alpha; }
    const std::vector<kit::Rect>& GetRegion() const { return region_rects; }

protected:
    bool HasShapedFrame() const;
    void CreateRings();
    void DeleteRings();
    void SyncRingsShown();

    bool in_ctrl_paint = false;
    kit::Size last_size;
    int hit_zone = -1;
    kit::String caption;
    kit::Array<Shadow> shadows;
    std::unique_ptr<ShadowWnd> shadow_wnd;
    int alpha = 255;
    kit::TimeCallback shadow_timer;
    std::vector<kit::Rect> region_rects;
    kit::Image bg_cache;
};

// Starts the window's own move (0xF009) or size (0xF000 + edge) loop for the control's window;
// returns after the button is released. Nothing without a native window.
void DragTopWindow(int command, kit::Ctrl* ctrl);
// Tests replace the loop with a recorder; null restores it.
using DragTopWindowHook = void (*)(int command, kit::Ctrl* ctrl);
void SetDragTopWindowHook(DragTopWindowHook hook);

}  // namespace ctrls
