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
