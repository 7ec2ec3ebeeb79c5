// The template's body; included by the files that instantiate it for a button type.
#include "ctrls/ncwindow/NcWindowT.h"
#include "ctrls/ncwindow/SkinServices.h"
#include "kit/ctrls/ToolTip.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/host/HostWindow.h"

namespace ctrls {

template <class B>
NcWindowT<B>::NcWindowT() {
    minbox.Tip("最小化");
    maxbox.Tip("最大化");
    restorebox.Tip("向下还原");
    closebox.Tip("关闭");
    // Places until the skin gives its own: the top-right corner.
    closebox.RightPos(4, 22).TopPos(4, 18);
    maxbox.RightPos(28, 22).TopPos(4, 18);
    restorebox.RightPos(28, 22).TopPos(4, 18);
    minbox.RightPos(52, 22).TopPos(4, 18);
    Add(minbox);
    Add(maxbox);
    Add(restorebox);
    Add(closebox);
    minbox.WhenAction = [this] {
        kit::ToolTip::CloseOpen();
        if (IsToolWindow())
            SkinHideToTray(*this);
        else
            Minimize(false);
    };
    maxbox.WhenAction = [this] {
        kit::ToolTip::CloseOpen();
        ToggleMaximize();
    };
    restorebox.WhenAction = [this] {
        kit::ToolTip::CloseOpen();
        ToggleMaximize();
    };
    // Whatever the close callback holds at the time of the click.
    closebox.WhenAction = [this] {
        kit::ToolTip::CloseOpen();
        WhenClose();
    };
    BackPaint(FULLBACKPAINT);
    FrameLess();
    ToolWindow(false);
}

template <class B>
void NcWindowT<B>::LeftDown(kit::Point p, kit::dword keyflags) {
    if (IsMaximized()) return;
    NcCtrl<kit::TopWindow>::LeftDown(p, keyflags);
}

template <class B>
void NcWindowT<B>::ChildAdded(kit::Ctrl* child) {
    NcCtrl<kit::TopWindow>::ChildAdded(child);
    if (!child || child->GetParent() != this || IsCaptionButton(child) || !buttons_on_top) return;
    Add(minbox);
    Add(maxbox);
    Add(restorebox);
    Add(closebox);
}

template <class B>
void NcWindowT<B>::Layout() {
    bool maximized = IsMaximized();
    if (maximized && (!maximize_fitted || GetRect().IsEmpty())) {
        maximize_fitted = true;
        kit::HostWindow* h = GetHostWindow();
        if (h) {
            kit::Rect screen = h->GetRect();
            if (screen != GetRect() && !screen.IsEmpty()) SetRect(screen);
        }
    } else if (!maximized) {
        maximize_fitted = false;
    }
    NcCtrl<kit::TopWindow>::Layout();
    maxbox.Show(!maximized);
    restorebox.Show(maximized);
}

}  // namespace ctrls
