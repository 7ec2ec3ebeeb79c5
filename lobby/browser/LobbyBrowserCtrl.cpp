#include "lobby/browser/LobbyBrowserCtrl.h"

namespace lobby {

void LobbyBrowserCtrl::State(int reason) {
    if (reason == OPEN && !openedOnce) {
        ctrls::BrowserCtrl::State(reason);  // starts the host
        openedOnce = true;
        return;
    }
    kit::DHCtrl::State(reason);  // no second host, no detach on close
}

bool LobbyBrowserCtrl::StartAgain(const kit::String& url) {
    if (GetHostHwnd() || !GetHWND()) return false;
    Navigate(url);  // kept until the new host announces itself
    return StartHost();
}

void LobbyBrowserCtrl::OpenHWND() {
    // Moving the existing window keeps the host embedded in it alive.
    if (GetHWND()) {
        ReparentHWND();
        return;
    }
    kit::DHCtrl::OpenHWND();
}

}  // namespace lobby
