#pragma once
// What the instance window asks of the client (lobby::Client implements it): the tray menu, the
// boss key's effect and the windows a tray click or a setting change reaches.
#include <string>

namespace kit {
class Bar;
}

namespace lobby {

class InstanceHost {
public:
    virtual ~InstanceHost() = default;

    // The tray icon's menu.
    virtual void BuildTrayMenu(kit::Bar& bar) = 0;
    // The boss key: hides every window of the process.
    virtual void ToggleBossKey() = 0;
    // The user name of the own profile; empty without one.
    virtual std::string GetProfileUserName() const = 0;
    // A guest session runs, or the network login holds a login.
    virtual bool IsGuest() const = 0;
    virtual bool HoldsLogin() const = 0;
    virtual void ShowLoginWindow(bool show) = 0;
    // Shows the main window (made when there is none) and brings it to the front.
    virtual void BringMainWindowForward() = 0;
    // The sound and boss-key settings changed: the main window, when there is one, follows.
    virtual void OnSoundOffChanged() = 0;
    virtual void OnBossKeyChanged() = 0;
};

}  // namespace lobby
