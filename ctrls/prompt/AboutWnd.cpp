#include "ctrls/prompt/AboutWnd.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/image/ImageOps.h"
#include "skin/loader/ImageLists.h"

namespace lobby {

AboutWnd::AboutWnd() {
    TopMost(true, true);
    MaximizeBox(false);
    MinimizeBox(false);
    ToolWindow();
    LayoutItems();
    kit::Size sz = LayoutSize();
    SetRect(0, 0, sz.cx, sz.cy);
    Title("关于");
    SetCaption("澜星游戏大厅");
    ctrls::BindFrameWindow(*this, "window_prompt");
    // The prompt node it shares shows a minimise box; this window has none.
    minbox.Hide();
    ctrls::BindButton(ok, "cfgwnd_ok_button");
    // The logo at three quarters of its size, centred in the window as the skin left it.
    kit::Image logo = skin::AppImgs::Iml().Get("big_logo");
    kit::Size lsz(logo.GetWidth() * 3 / 4, logo.GetHeight() * 3 / 4);
    kit::Size view = GetRect().GetSize();
    image.LeftPos((view.cx - lsz.cx) / 2, lsz.cx).TopPos((view.cy - lsz.cy) / 2, lsz.cy);
    if (lsz.cx > 0 && lsz.cy > 0) image.SetImage(kit::Rescale(logo, lsz));
    version.SetText("2.3");
    ok.WhenAction = [this] { WhenClose(); };
    ActiveFocus(ok);
}

AboutWnd::~AboutWnd() = default;

}  // namespace lobby
