#include "lobby/client/standin/StandInWindows.h"

#include "base/config/Config.h"
#include "lobby/client/Client.h"

namespace lobby {

StandInWindow::StandInWindow(const char* title, kit::Size s) : size(s) {
    Title(title);
    SetRect(kit::Rect(kit::Point(0, 0), s));
}

}  // namespace lobby
