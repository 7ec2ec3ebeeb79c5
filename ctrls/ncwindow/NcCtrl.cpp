#include "ctrls/ncwindow/NcCtrl.h"
#include "ctrls/ncwindow/NcFrame.h"
#include "ctrls/ncwindow/NcGeometry.h"
#include "ctrls/ncwindow/NcShadow.h"
#include "ctrls/ncwindow/NcShape.h"
#include "kit/native/WindowTypes.h"

namespace ctrls {

namespace {

DragTopWindowHook drag_hook = nullptr;

const kit::Image& ZoneCursor(int zone) {
    static const kit::Image cursors[] = {
        kit::Image::SizeTopLeft(), kit::Image::SizeVert(), kit::Image::SizeTopRight(),
        kit::Image::SizeHorz(),    kit::Image::Arrow(),    kit::Image::SizeHorz(),
        kit::Image::SizeTopRight(), kit::Image::SizeVert(), kit::Image::SizeTopLeft(),
    };
    static const kit::Image arrow = kit::Image::Arrow();
    return zone >= 0 && zone <= 8 ? cursors[zone] : arrow;
}

kit::Image BackgroundImage(const NcCtrlBase::Style* s) {
    return s && s->bg.Is<kit::Image>() ? s->bg.To<kit::Image>() : kit::Image();
}

}  // namespace

void SetDragTopWindowHook(DragTopWindowHook hook) { drag_hook = hook; }

void DragTopWindow(int command, kit::Ctrl* ctrl) {
    if (drag_hook) return drag_hook(command, ctrl);
    kit::TopWindow* top = ctrl ? ctrl->GetTopWindow() : nullptr;
    if (!top || !top->GetHWND()) return;
    // The kit's own loop runs until the button is released and then hands the release to the
    // controls, so no window manager is needed.
    top->SysCommand(kit::dword(command));
}

NcCtrl<kit::TopWindow>::NcCtrl() { BackPaint(FULLBACKPAINT); }

NcCtrl<kit::TopWindow>::~NcCtrl() {
    shadow_timer.Kill();
    DeleteRings();
}

void NcCtrl<kit::TopWindow>::SetStyle(const Style* s) {
    style = s;
    DeleteRings();
    last_size = kit::Size(0, 0);
    hit_zone = -1;
    SyncLayout();
    RefreshFrame();
}

bool NcCtrl<kit::TopWindow>::CanResize() const { return IsSizeable() && !IsMaximized(); }

bool NcCtrl<kit::TopWindow>::IsFrameFocused() const {
    if (HasFocusDeep() || IsForeground()) return true;
    kit::Ctrl* active = kit::Ctrl::GetActiveCtrl();
    kit::Ctrl* owner = active && active != this ? active->GetOwner() : nullptr;
    return owner && owner->GetTopCtrl() == this;
}

void NcCtrl<kit::TopWindow>::PaintFrame(kit::Draw& w, const kit::Rect& r) {
    kit::Size sz = GetRect().GetSize();
    PaintNcFrame(style, caption, IsFrameFocused(), GetRect(), sz, w, r, &bg_cache);
}

void NcCtrl<kit::TopWindow>::CtrlPaint(kit::Draw& w, const kit::Rect& clip) {
    in_ctrl_paint = true;
    kit::Size sz = GetRect().GetSize();
    PaintFrame(w, kit::Rect(sz));
    kit::TopWindow::CtrlPaint(w, clip);
    in_ctrl_paint = false;
}

void NcCtrl<kit::TopWindow>::Paint(kit::Draw& w) {
    if (!in_ctrl_paint) PaintFrame(w, kit::Rect(GetRect().GetSize()));
}

int NcCtrl<kit::TopWindow>::HitTest(int x, int y) const {
    if (!style) return NC_CLIENT;
    return NcHitTest(GetRect().GetSize(), style->size_grip, style->borders, style->title_height, kit::Point(x, y));
}

void NcCtrl<kit::TopWindow>::LeftDown(kit::Point p, kit::dword) {
    int zone = hit_zone = HitTest(p.x, p.y);
    if (zone < 0) {
        if (!style || !style->can_drag) return;
        zone = hit_zone = NC_CAPTION;
    }
    if (zone != NC_CAPTION && !CanResize()) return;
    kit::Ctrl::Ref self(this);
    DragTopWindow(NcDragCommand(zone), this);
    // The window may have been closed and destroyed inside the loop.
    if (self) hit_zone = -1;
}

void NcCtrl<kit::TopWindow>::LeftDouble(kit::Point p, kit::dword keyflags) {
    kit::Ctrl::Ref self(this);
    kit::TopWindow::LeftDouble(p, keyflags);
    if (!self) return;
    hit_zone = HitTest(p.x, p.y);
    if (hit_zone == NC_CAPTION) ToggleMaximize();
}

kit::Image NcCtrl<kit::TopWindow>::CursorImage(kit::Point p, kit::dword) {
    if (!CanResize()) return kit::Image::Arrow();
    if (hit_zone < 0 || !kit::GetMouseLeft()) hit_zone = HitTest(p.x, p.y);
    return ZoneCursor(hit_zone);
}

void NcCtrl<kit::TopWindow>::GotFocus() { RefreshFrame(); }
void NcCtrl<kit::TopWindow>::LostFocus() { RefreshFrame(); }

void NcCtrl<kit::TopWindow>::ChildGotFocus() {
    RefreshFrame();
    kit::TopWindow::ChildGotFocus();
}

void NcCtrl<kit::TopWindow>::ChildLostFocus() {
    RefreshFrame();
    kit::TopWindow::ChildLostFocus();
}

void NcCtrl<kit::TopWindow>::SetCaption(const kit::String& text) {
    if (text == caption) return;
    caption = text;
    RefreshFrame();
}

void NcCtrl<kit::TopWindow>::ToggleMaximize() {
    if (IsMaximized())
        Overlap(false);
    else
        Maximize(false);
}

kit::LRESULT NcCtrl<kit::TopWindow>::WindowProc(kit::UINT message, kit::WPARAM wParam, kit::LPARAM lParam) {
    switch (message) {
    case kit::WM_MOVE:
        if (shadow_wnd) {
            kit::Point p(std::int16_t(lParam & 0xFFFF), std::int16_t((lParam >> 16) & 0xFFFF));
            kit::Rect r = shadow_wnd->GetRect();
            shadow_wnd->SetRect(kit::Rect(p, r.GetSize()));
            shadow_wnd->last_rect = shadow_wnd->GetRect();
        }
        break;
    case kit::WM_SETTEXT:
        if (IsOpen()) RefreshFrame();
        break;
    case kit::WM_PAINT:
        if (shadow_wnd) shadow_wnd->Show();
        break;
    case kit::WM_SHOWWINDOW:
        if (shadow_wnd) shadow_wnd->Show(wParam == 1);
        break;
    default:
        break;
    }
    return kit::TopWindow::WindowProc(message, wParam, lParam);
}

void NcCtrl<kit::TopWindow>::State(int reason) {
    kit::TopWindow::State(reason);
    if (reason == SHOW) SyncRingsShown();
    // Activation changes the frame's focus look even when no control takes the focus.
    if (reason == ACTIVATE || reason == DEACTIVATE) RefreshFrame();
}

void NcCtrl<kit::TopWindow>::SyncRingsShown() {
    bool visible = IsVisible();
    for (Shadow& ring : shadows) ring.Show(ring.enabled && visible);
}

void NcCtrl<kit::TopWindow>::NcCreate() {
    kit::TopWindow::NcCreate();
    Layout();
}

bool NcCtrl<kit::TopWindow>::HasShapedFrame() const {
    return style && !style->has_nc && !BackgroundImage(style).IsEmpty();
}

void NcCtrl<kit::TopWindow>::CreateRings() {
    int n = ShadowRingCount(style->shadow);
    bool visible = IsVisible();
    for (int i = 0; i < n; ++i) {
        Shadow* ring = new Shadow(this, this);
        ring->SetRect(0, 0, 1, 1);
        ring->Show(ring->enabled && visible);
        ring->PopUp(this, false, false, false, false);
        ring->SetAlpha(RingAlpha(i, n));
        shadows.Add(ring);
    }
}

void NcCtrl<kit::TopWindow>::DeleteRings() { shadows.Clear(); }

void NcCtrl<kit::TopWindow>::ClearWindowRegions() {
    for (Shadow& ring : shadows) ctrls::ClearWindowRegion(&ring);
    ctrls::ClearWindowRegion(this);
    region_rects.clear();
}

void NcCtrl<kit::TopWindow>::UpdateShadowWnd() {
    if (shadow_wnd) ShadowWnd::SetScreenRect(shadow_wnd.get(), GetScreenRect());
}

void NcCtrl<kit::TopWindow>::Layout() {
    if (!style || GetTopCtrl() != this || !GetHWND()) return;
    if (!HasShapedFrame()) {
        if (last_size.cx && last_size.cy) return;
        last_size = GetRect().GetSize();
        ClearWindowRegions();
        return;
    }
    // Translucent pop-ups need a compositor; without one the window only takes its outline.
    bool composited = kit::IsCompositedDesktop();
    kit::Rect r = GetScreenRect();
    if (composited && shadows.IsEmpty() && style->shadow > 0) CreateRings();
    if (r.Width() <= 0 || r.Height() <= 0 || !IsOpen() || IsMinimized()) return;
    if (r.GetSize() == last_size) {
        for (Shadow& ring : shadows) ring.SetRect(r);
        return;
    }
    kit::Image bg = BackgroundImage(style);
    if (composited && style->shadow == -1) {
        if (shadow_wnd) {
            shadow_timer.KillSet(300, [this] { UpdateShadowWnd(); });
        } else {
            shadow_wnd = std::make_unique<ShadowWnd>(bg, this);
            shadow_wnd->PopUpLayered(this);
            shadow_wnd->Hide();
            shadow_wnd->Update(r);
        }
    }
    last_size = r.GetSize();
    UpdateWindowShape(r, bg);
}

void NcCtrl<kit::TopWindow>::UpdateWindowShape(const kit::Rect& r, const kit::Image& img) {
    FrameMask mask(img, r.GetSize());

    int n = shadows.GetCount();
    if (style->shadow == -1) {
        SetWindowRegionFromMask(this, r, mask, 255, 255, region_rects);
        return;
    }
    // Without rings (no compositor) the window keeps the band it would have with them.
    int bands = n ? n : ShadowRingCount(style->shadow);
    bool ok = SetWindowRegionFromMask(this, r, mask, WindowBandLow(bands), 255, region_rects);
    int hi = 254;
    for (int i = n - 1; i >= 0; --i) {
        int lo = RingBandLow(i, n);
        Shadow& ring = shadows[i];
        if (!ok) {
            // The top band is empty: the window takes the highest band that has pixels.
            ok = SetWindowRegionFromMask(this, r, mask, lo, hi, region_rects);
            if (ok) {
                alpha = RingAlpha(i, n);
                if (shadow_wnd) shadow_wnd->SetShadowAlpha(std::uint8_t(alpha), GetScreenRect());
                SetAlpha(kit::byte(alpha));
            }
            ring.enabled = false;
        } else {
            ring.SetRect(r);
            ring.enabled = SetWindowRegionFromMask(&ring, r, mask, lo, hi, ring.region);
        }
        ring.Show(ring.enabled && IsVisible());
        hi = lo - 1;
    }
}

void NcCtrl<kit::TopWindow>::Close() {
    last_size = kit::Size(0, 0);
    DeleteRings();
    kit::TopWindow::Close();
}

}  // namespace ctrls
