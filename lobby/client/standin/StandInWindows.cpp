#include "lobby/client/standin/StandInWindows.h"

#include "base/config/Config.h"
#include "lobby/client/Client.h"

namespace lobby {

StandInWindow::StandInWindow(const char* title, kit::Size s) : size(s) {
    Title(title);
    SetRect(kit::Rect(kit::Point(0, 0), s));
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
