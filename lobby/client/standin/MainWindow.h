#pragma once
// Stand-in for the main window until the main window itself is built: a plain window with the
// interface the client uses. Closing it quits the program.
#include "kit/ctrl/TopWindow.h"

namespace lobby {

class Client;

class MainWindow : public kit::TopWindow {
public:
    explicit MainWindow(Client* client);

    // Shows or hides the main window's own secondary windows (it has none yet).
    void ShowSecondaryWindows(bool show) {}
    void OnBossKeyChanged() {}
    void OnSoundOffChanged() {}
    int GetTabCount() const { return 0; }

    void Paint(kit::Draw& w) override;

private:
    Client* client;
};

}  // namespace lobby
