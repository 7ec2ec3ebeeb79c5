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

}  // namespace lobby
