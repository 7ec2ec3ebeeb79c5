#include "lobby/login/OutofDateWindow.h"

#include "ctrls/prompt/PromptSkin.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace lobby {

namespace {
constexpr int kLifeId = 1;
}

std::string OutofDateText(int n) {
    return "有" + std::to_string(n) + "条定时提醒已经过期，\n点击“点击查看”按钮查看详情";
}

OutofDateWindow::OutofDateWindow(const std::vector<AppTimer>& expired) {
    ctrls::BindFrameWindow(*this, "window_outoftime");
    TopMost(true);
    ToolWindow();
    MaximizeBox(false);
    MinimizeBox(false);
    Sizeable(false);
    SetRect(kit::RectC(0, 0, kWidth, kHeight));

    Add(message.LeftPos(25, 170).TopPos(30, 40));
    message.SetText(OutofDateText(int(expired.size())));
    Add(viewButton.LeftPos(60, 95).TopPos(70, 27));
    skin::BindSkin<kit::Button>(viewButton, "tip_button");
    viewButton.WhenAction = [this] {
        kit::Ctrl::Ref self(this);
        WhenView();
        if (self) Dismiss();
    };
    WhenClose = [this] { Dismiss(); };
    SetTimeCallback(kLifeMs, [this] { Dismiss(); }, kLifeId);
}

OutofDateWindow::~OutofDateWindow() { KillTimeCallback(kLifeId); }

void OutofDateWindow::Dismiss() {
    KillTimeCallback(kLifeId);
    if (IsOpen()) ctrls::NcWindow::Close();
    DeleteLater();
}

}  // namespace lobby
