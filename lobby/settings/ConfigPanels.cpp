/*
 * Builds the two settings pages in their constructors: controls are placed at fixed pixel
 * positions, skinned and tied to their setting keys. No value is read here; the owning window
 * calls Load and Save on the pages later. On the second page a change also runs FollowOption,
 * which keeps the key field in step with the boss-key option.
 */
#include "lobby/settings/ConfigPanels.h"

#include <algorithm>

#include "base/config/SettingKeys.h"
#include "ctrls/config/skin/ConfigSkin.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"
#include "lobby/settings/ConfigRes.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace lobby {
namespace {

// 589911 in decimal, the form the settings file uses. The key field shows it when main.boss-key is
// absent or unreadable.
constexpr int kBossKeyDefault = 0x90057;  // Alt+W

// At least as wide as its text, which the layout's widths leave no room for in every font.
void Heading(kit::ParentCtrl& page, kit::StaticText& text, const char* label, int x, int cx, int y) {
    text.SetText(label).SetInk(kit::SColorText());
    // Measured in the control's own font: with cx 50, a label 61 pixels wide gets 63 and one 40
    // wide keeps 50.
    cx = std::max(cx, kit::GetTextSize(label, text.GetFont()).cx + 2);
    page.Add(text.LeftPos(x, cx).TopPos(y, 20));
}

template <class O>
void BoundOption(kit::ParentCtrl& page, O& option, const char* label, int x, int cx, int y) {
    page.Add(option.LeftPos(x, cx).TopPos(y, 20));
    skin::BindSkin<ctrls::Option>(option, "Option");
    option.SetLabel(label);
}

}  // namespace

LabelRule::LabelRule() { SetImage(ConfigRes::Get("label_image")); }

void LabelRule::Paint(kit::Draw& w) {
    const kit::Image& img = GetImage();
    // Half the spare height goes above the picture: in a rule 5 high, a picture 1 high is drawn at
    // y 2.
    w.DrawImage(0, (GetSize().cy - img.GetHeight()) / 2, img);
}

ConfigPanel::ConfigPanel() {
    Heading(*this, loginHeading, "登录设置", 45, 50, 20);
    Add(loginRule.LeftPos(106, 300).TopPos(26, 5));
    autoRun.name = L"lobby";
    BoundOption(*this, autoRun, "开机自动启动", 74, 200, 45);
    Heading(*this, mainHeading, "主界面", 45, 40, 95);
    Add(mainRule.LeftPos(96, 300).TopPos(101, 5));
    Heading(*this, closeLabel, "关闭主界面时：", 96, 80, 120);
    Add(exitMode.LeftPos(125, 300).TopPos(140, 180));
    skin::BindSkin<kit::Switch>(exitMode, "config_Switch");
    // The numbers are the stored values, so renumbering would change what saved settings mean.
    // Without a saved value the page shows 0.
    exitMode.Add(0, "不退出程序，最小化到托盘运行").Add(1, "退出程序");
    exitMode.SetKey(qvbase::kExitMode.key);
}

// bossKey is handed the addresses of the option and both fields, so these must stay declared
// before it in the class: members are built in that order and destroyed in reverse.
AudioHotkeyPanel::AudioHotkeyPanel() : bossKey(kBossKeyDefault, &bossKeyOn, &hiddenKeyField, &keyField) {
    Heading(*this, remindHeading, "定时提醒声音", 45, 70, 20);
    Add(remindRule.LeftPos(126, 150).TopPos(26, 5));
    BoundOption(*this, remindSound, "开启定时提醒声音", 74, 200, 45);
    remindSound.SetKey(qvbase::kTimeRemindOn.key);
    Heading(*this, soundHeading, "游戏声音", 45, 60, 95);
    Add(soundRule.LeftPos(106, 300).TopPos(101, 5));
    BoundOption(*this, soundOff, "关闭所有游戏声音", 74, 140, 120);
    soundOff.SetKey(qvbase::kSoundOff.key);
    Heading(*this, bossHeading, "老板键设置", 45, 60, 170);
    Add(bossRule.LeftPos(116, 300).TopPos(176, 5));
    BoundOption(*this, bossKeyOn, "开启老板键", 74, 140, 193);
    bossKeyOn.SetKey(qvbase::kBossKeyOption.key);
    Add(keyField.LeftPos(192, 100).TopPos(193, 20));
    Add(hint.LeftPos(192, 120).TopPos(214, 20));
    hint.SetText("直接按键盘进行设置").SetInk(kit::Color(128, 128, 128));
    hint.Hide();
    Add(hiddenKeyField.LeftPos(0, 0).TopPos(0, 0));
    keyField.WhenGotFocus = [this] { hint.Show(); };
    keyField.WhenLostFocus = [this] { hint.Hide(); };
    // After the option: its load from "main.boss-key-enabled" is the one that counts.
    Add(bossKey);
    bossKey.BindBossKey();
    WhenChange << [this] { FollowOption(); };
}

// Any state but 1 disables the field.
void AudioHotkeyPanel::FollowOption() { keyField.Enable(bossKeyOn.Get() == 1); }

}  // namespace lobby
