#pragma once
// The game tab's page view: its host starts once for the life of the control and follows
// the control when the tab moves into another top-level window, until it ends; then the
// owner may start another in the same window.
#include "ctrls/browser/BrowserCtrl.h"

namespace lobby {

class LobbyBrowserCtrl : public ctrls::BrowserCtrl {
public:
    void State(int reason) override;
    void OpenHWND() override;

    bool WasOpened() const { return openedOnce; }
    // After the host ended: a new host in the same window, opening url. False while a host is
    // attached, before the window exists, or when the host program could not start.
    bool StartAgain(const kit::String& url);

private:
    bool openedOnce = false;
};

}  // namespace lobby
