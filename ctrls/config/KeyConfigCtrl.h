#pragma once
// A hot key bound to settings: the key code at the key and, in the second form, an on/off
// check box at the key + "-enabled". The controls themselves belong to the page.
#include "ctrls/config/ConfigCtrl.h"
#include "ctrls/config/KeyCtrl.h"
#include "ctrls/config/Option.h"

namespace ctrls {

class KeyConfigCtrlWithDefault : public GenericConfigCtrl<kit::Ctrl> {
public:
    KeyConfigCtrlWithDefault(int default_key, KeyCtrl* default_key_ctrl, KeyCtrl* key_ctrl);
    void Load() override;
    void Save() override;
    // Binds the boss key, "main.boss-key", and loads it.
    void BindBossKey();

    // The key fields' looks: disabled text in the disabled-text colour on the paper colour.
    static const KeyCtrl::Style& KeyFieldStyle();

protected:
    KeyCtrl* default_key_ctrl;
    KeyCtrl* key_ctrl;
};

class KeyConfigCtrlWithDefault2 : public KeyConfigCtrlWithDefault {
public:
    // Alt+W: what the key field shows while no key is stored.
    static constexpr int kShownWhenUnset = 0x90057;

    KeyConfigCtrlWithDefault2(int default_key, Option* enable, KeyCtrl* default_key_ctrl, KeyCtrl* key_ctrl);
    void Load() override;
    void Save() override;

private:
    Option* enable;
};

}  // namespace ctrls
