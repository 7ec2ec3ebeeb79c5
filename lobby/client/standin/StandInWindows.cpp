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

ReminderPopUp::~ReminderPopUp() { delete window; }

void ReminderPopUp::Show(const AppTimer& timer, const AppItem& game) {
    if (!window) {
        shown.clear();
        window = new StandInWindow("定时提醒", kit::Size(260, 170));
        window->Sizeable(false);
        window->WhenClose = [this] {
            window->Close();
            window->DeleteLater();
            window = nullptr;
        };
        kit::Rect area = kit::GetWorkArea();
        window->SetRect(kit::Rect(area.right - 260, area.bottom - 170, area.right, area.bottom));
        window->Open();
    }
    shown.push_back({timer, game});
}

}  // namespace lobby
