#pragma once
// The game tab's page view: its host starts once for the life of the control and follows
// the control when the tab moves into another top-level window.
#include "ctrls/browser/BrowserCtrl.h"

namespace lobby {

class LobbyBrowserCtrl : public ctrls::BrowserCtrl {
public:
    void State(int reason) override;
    void OpenHWND() override;

    bool WasOpened() const { return openedOnce; }

private:
    bool openedOnce = false;
};

}  // namespace lobby
