#pragma once
// Stand-ins for the client's secondary windows until the windows themselves are built: plain
// windows with the interface the client uses and a record of what it asked of them. Each is
// replaced by the real window's header when that lands; nothing outside the client refers to
// them.
#include <functional>
#include <string>
#include <vector>

#include "kit/core/Callback.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/Button.h"
#include "lobby/apps/AppItem.h"
#include "lobby/apps/AppTimer.h"

namespace tavlin {
class WebLogin;
}

namespace lobby {

class AccountManager;
class Client;

// A plain window of a title and a standard size.
class StandInWindow : public kit::TopWindow {
public:
    StandInWindow(const char* title, kit::Size size);
    kit::Size GetStdSize() const override { return size; }

private:
    kit::Size size;
};

// The captcha window.
class AuthCodeWnd : public StandInWindow {
public:
    explicit AuthCodeWnd(Client* client) : StandInWindow("验证码", kit::Size(358, 248)) {}
    ~AuthCodeWnd() override {
        if (WhenDestroyed) WhenDestroyed();
    }
    void RefreshImage() { ++imageLoads; }
    void OnWrongCode() { ++wrongCodes; }

    kit::Callback WhenDestroyed;  // runs first in the destructor
    int imageLoads = 0;
    int wrongCodes = 0;
};

// The quick-registration window.
class RegistrationWnd : public StandInWindow {
public:
    RegistrationWnd(Client* client, tavlin::WebLogin* login) : StandInWindow("快速注册", kit::Size(635, 559)) {}
    void Navigate(const std::string& url) { address = url; }

    std::string address;
};

// The notice of reminders that expired while the lobby was not running.
class OutofDateWindow : public StandInWindow {
public:
    explicit OutofDateWindow(const std::vector<AppTimer>& expired)
        : StandInWindow("定时提醒", kit::Size(211, 120)), count(int(expired.size())) {}

    kit::Callback WhenView;
    int count;
};

// The account export and import window.
class AccountImportWindow : public StandInWindow {
public:
    explicit AccountImportWindow(AccountManager* accounts) : StandInWindow("帐号导入/导出", kit::Size(400, 300)) {}
};

// The main window's close prompt: "最小化到托盘" or "退出程序" (each confirms at once), and
// "以后不再显示".
class MainWndCloseTipWnd : public StandInWindow {
public:
    explicit MainWndCloseTipWnd(Client* client);
    // Stores the two choices, "main.notip_closewnd" first, then "main.exit_mode".
    void SaveChoices();

    bool noTip = false;
    bool exitProgram = false;
    kit::Button toTray;
    kit::Button quit;
};

}  // namespace lobby
