#include "ctrls/config/KeyConfigCtrl.h"
#include "base/config/SettingKeys.h"
#include "kit/draw/SColor.h"

namespace ctrls {

namespace {
void InitKeyFieldStyle(KeyCtrl::Style& s) {
    s = KeyCtrl::StyleDefault();
    s.disabled_textcolor = kit::SColorDisabled();
    s.disabled_bg = kit::SColorPaper();
}
}  // namespace

const KeyCtrl::Style& KeyConfigCtrlWithDefault::KeyFieldStyle() {
    return kit::ChStyleInstance<KeyCtrl::Style, InitKeyFieldStyle>();
}

KeyConfigCtrlWithDefault::KeyConfigCtrlWithDefault(int default_key, KeyCtrl* default_key_ctrl, KeyCtrl* key_ctrl)
    : default_key_ctrl(default_key_ctrl), key_ctrl(key_ctrl) {
    SetRect(0, 0, 0, 0);
    default_key_ctrl->SetData(default_key);
    default_key_ctrl->Disable();
    default_key_ctrl->SetStyle(&KeyFieldStyle());
    key_ctrl->SetStyle(&KeyFieldStyle());
    key_ctrl->WhenAction << [this] { WhenChange(); };
}

void KeyConfigCtrlWithDefault::BindBossKey() {
    config = nullptr;
    key = qvbase::kBossKey.key;
    Load();
}

void KeyConfigCtrlWithDefault::Load() {
    int code = 0;
    if (!IsBound() || !Settings().Get(key, code)) return;
    key_ctrl->Enable();
    key_ctrl->SetData(code);
}

void KeyConfigCtrlWithDefault::Save() {
    if (!IsBound()) return;
    Settings().Set(key, key_ctrl->GetKey());
}

KeyConfigCtrlWithDefault2::KeyConfigCtrlWithDefault2(int default_key, Option* enable, KeyCtrl* default_key_ctrl,
                                                     KeyCtrl* key_ctrl)
    : KeyConfigCtrlWithDefault(default_key, default_key_ctrl, key_ctrl), enable(enable) {
    enable->WhenAction << [this] { WhenChange(); };
}

void KeyConfigCtrlWithDefault2::Load() {
    if (!IsBound()) return;
    int code = 0, enabled = 0;
    bool both = Settings().Get(key, code);
    both = Settings().Get(key + "-enabled", enabled) && both;
    if (both) {
        enable->Set(enabled != 0);
        key_ctrl->Enable(enabled != 0);
        key_ctrl->SetData(code);
    } else {
        enable->Set(0);
        key_ctrl->SetData(kShownWhenUnset);
        key_ctrl->Disable();
    }
}

void KeyConfigCtrlWithDefault2::Save() {
    if (!IsBound()) return;
    Settings().Set(key + "-enabled", enable->Get() == 1 ? 1 : 0);
    Settings().Set(key, key_ctrl->GetKey());
}

}  // namespace ctrls
