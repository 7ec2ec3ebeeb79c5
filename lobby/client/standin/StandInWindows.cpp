#include "lobby/client/standin/StandInWindows.h"

#include "base/config/Config.h"
#include "lobby/client/Client.h"

namespace lobby {

StandInWindow::StandInWindow(const char* title, kit::Size s) : size(s) {
    Title(title);
    SetRect(kit::Rect(kit::Point(0, 0), s));
}

MainWndCloseTipWnd::MainWndCloseTipWnd(Client* client) : StandInWindow("提示", kit::Size(233, 143)) {
    toTray.SetLabel("最小化到托盘");
    quit.SetLabel("退出程序");
    Add(toTray.LeftPos(10, 100).TopPos(50, 24));
    Add(quit.LeftPos(123, 100).TopPos(50, 24));
    auto answer = [this, client](bool exit) {
        exitProgram = exit;
        client->CloseMainWindow(true);
    };
    toTray.WhenAction = [answer] { answer(false); };
    quit.WhenAction = [answer] { answer(true); };
}

void MainWndCloseTipWnd::SaveChoices() {
    qvbase::Config::Instance().Set("main.notip_closewnd", noTip);
    qvbase::Config::Instance().Set("main.exit_mode", exitProgram);
}

}  // namespace lobby
