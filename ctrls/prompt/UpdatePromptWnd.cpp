#include "ctrls/prompt/UpdatePromptWnd.h"
#include <algorithm>
#include "ctrls/prompt/PromptSkin.h"
#include "kit/core/TimeCallback.h"

namespace lobby {

UpdatePromptWnd::UpdatePromptWnd(const std::string& notes, const std::string& version) {
    ctrls::BindFrameWindow(*this, "window_updateprompt");
    TopMost(true, true);
    ToolWindow();
    MaximizeBox(false);
    MinimizeBox(false);
    Sizeable(false);
    Add(text.HSizePosZ(15, 0).VSizePosZ(35, 5));
    kit::String qtf = "[G1 [*=2 澜星游戏大厅已升级到" + version + "最新版]&&" + notes + "]";
    width = 345;
    height = FitToText(qtf);
    kit::SetTimeCallback(kCloseAfterMs, [this] { Close(); }, this);
}

UpdatePromptWnd::~UpdatePromptWnd() { kit::KillTimeCallback(this); }

int UpdatePromptWnd::HeightFor(int text_height) { return std::clamp(text_height + 40, 50, 500); }

int UpdatePromptWnd::FitToText(const kit::String& qtf) {
    kit::Zoom zoom = kit::GetRichTextStdScreenZoom();
    text.SetQTF(qtf, zoom);
    // Measured as it is shown: at the screen zoom and the text's own width (the window less
    // its left margin), so the 40 pixels are the text's margins above and below.
    int h = HeightFor(text.Get().GetHeight(zoom, 345 - kit::Ctrl::HZoom(15)));
    SetRect(0, 0, 345, h);
    return h;
}

}  // namespace lobby
