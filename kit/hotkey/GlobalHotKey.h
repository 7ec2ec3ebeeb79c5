#pragma once
// A key combination taken for the whole desktop: pressed in any program, it reaches its owner.
// On X11 it is a passive key grab on the root window, made for every state of the lock keys
// (Caps, Num and Scroll Lock) so their state does not matter, and made again when the
// keyboard mapping changes. Only one client can grab a combination: Register fails while
// another program (or another GlobalHotKey) holds it.
#include <memory>
#include "kit/core/Callback.h"

namespace kit {

// A stored key code in the kit's numbering (virtual key in the low 8 bits, K_CTRL, K_SHIFT and
// K_ALT above; other bits ignored) as X modifier bits (Shift 1, Control 4, Mod1 8) and the key.
struct HotKeyCombo {
    unsigned modifiers = 0;
    int virtualKey = 0;
};
HotKeyCombo SplitHotKey(dword key);

class GlobalHotKey {
public:
    GlobalHotKey();
    ~GlobalHotKey();
    GlobalHotKey(const GlobalHotKey&) = delete;
    GlobalHotKey& operator=(const GlobalHotKey&) = delete;

    // Takes the combination in place of any this object held. False, holding nothing, when the
    // key is 0 or has no key on this keyboard, there is no display, or another client holds
    // the combination in any lock state.
    bool Register(dword key);
    void Unregister();
    bool IsRegistered() const;

    // Runs on the GUI thread (the default GLib main context) for each press, auto-repeat
    // included. It may destroy this object.
    Callback WhenPressed;

    struct Native;

private:
    std::unique_ptr<Native> native;
};

}  // namespace kit
