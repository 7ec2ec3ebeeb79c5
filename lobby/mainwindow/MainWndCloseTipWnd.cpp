#include "lobby/mainwindow/MainWndCloseTipWnd.h"

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/tray/TrayIcon.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "sys/log/Logging.h"

namespace lobby {

MainWndCloseTipWnd::MainWndCloseTipWnd(MainWindowCloser* closer) : closer(closer) {
    if (!closer) return;
    TopMost();
    ToolWindow();
    ctrls::BindFrameWindow(*this, "window_tipclose");
    skin::BindSkin<kit::Button>(okButton, "cfgwnd_button");
    skin::BindSkin<kit::Button>(cancelButton, "cfgwnd_button");
    okButton.SetLabel("确定");
    cancelButton.SetLabel("取消");
    okButton.WhenAction = [closer] { closer->CloseMainWindow(true); };
    cancelButton.WhenAction = [closer] { closer->CloseMainWindow(false); };
    WhenClose = [closer] { closer->CloseMainWindow(false); };
    exitModeSwitch.Add(0, "最小化到托盘").Add(1, "退出程序");
    exitModeSwitch.SetData(0);
    exitModeSwitch.SetKey(qvbase::kExitMode.key);
    noTipOption.SetLabel("以后不再显示");
    noTipOption.Set(false);
    noTipOption.SetKey(qvbase::kNoCloseTip.key);
    Add(exitModeSwitch.LeftPos(30, 90).TopPos(40, 40));
    Add(okButton.LeftPos(30, 69).TopPos(80, 24));
    Add(cancelButton.LeftPos(130, 69).TopPos(80, 24));
    Add(noTipOption.LeftPos(20, 100).BottomPos(8, 20));
}

MainWndCloseTipWnd::~MainWndCloseTipWnd() = default;

MainWindowCloser::~MainWindowCloser() { delete prompt.Get(); }

void MainWindowCloser::DropPrompt() {
    // The prompt's own button may be what runs now: it goes on the next loop pass.
    if (MainWndCloseTipWnd* p = prompt.Get()) {
        p->Close();
        p->DeleteLater();
    }
    prompt = nullptr;
}

void MainWindowCloser::OnMainWindowClose() {
    if (qvbase::Config::Instance().Read(qvbase::kNoCloseTip)) {
        CloseMainWindow(true);
        return;
    }
    DropPrompt();
    auto* p = new MainWndCloseTipWnd(this);
    prompt = p;
    p->SetRect(kit::Rect(p->GetStdSize()));
    p->CenterScreen();
    p->Open();
}

void MainWindowCloser::CloseMainWindow(bool confirmed) {
    if (MainWndCloseTipWnd* p = prompt.Get()) {
        if (confirmed) {
            p->exitModeSwitch.Save();
            p->noTipOption.Save();
        }
        DropPrompt();
    }
    if (!confirmed) return;
    if (qvbase::Config::Instance().Read(qvbase::kExitMode) == 1)
        WhenQuit();
    else
        WhenHide();
}

void HideToTrayOrMinimize(kit::TopWindow& window, const kit::TrayIcon* tray) {
    if (tray && tray->IsShown() && tray->IsTrayAvailable()) {
        window.Hide();
        return;
    }
    LOG(LS_INFO) << "[mainwnd] no tray shows the icon: the window is minimised instead of hidden";
    window.Minimize();
}

}  // namespace lobby
