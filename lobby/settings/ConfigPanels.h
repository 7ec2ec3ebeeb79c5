#pragma once
// The two pages of the settings window: start-up and what closing the main window does; the
// reminder sound, the games' sound and the boss key. Every option is bound to its setting.
#include "ctrls/config/ConfigControls.h"
#include "ctrls/config/ConfigCtrl.h"
#include "ctrls/config/KeyConfigCtrl.h"
#include "ctrls/config/KeyCtrl.h"
#include "kit/ctrls/StaticText.h"

namespace lobby {

// A section rule: the picture "label_image" at the left, centred vertically.
class LabelRule : public kit::ImageCtrl {
public:
    LabelRule();
    void Paint(kit::Draw& w) override;
};

class ConfigPanel : public ctrls::ConfigContainer<kit::ParentCtrl> {
public:
    ConfigPanel();

    kit::StaticText loginHeading;
    LabelRule loginRule;
    ctrls::AutoRunConfigOption autoRun;
    kit::StaticText mainHeading;
    LabelRule mainRule;
    kit::StaticText closeLabel;
    ctrls::ConfigSwitch exitMode;
};

class AudioHotkeyPanel : public ctrls::ConfigContainer<kit::ParentCtrl> {
public:
    AudioHotkeyPanel();

    kit::StaticText remindHeading;
    LabelRule remindRule;
    ctrls::ConfigOption remindSound;
    kit::StaticText soundHeading;
    LabelRule soundRule;
    ctrls::ConfigOption soundOff;
    kit::StaticText bossHeading;
    LabelRule bossRule;
    ctrls::ConfigOption bossKeyOn;
    ctrls::KeyCtrl keyField;
    ctrls::KeyCtrl hiddenKeyField;  // handed to the boss-key control, never seen
    kit::StaticText hint;
    ctrls::KeyConfigCtrlWithDefault2 bossKey;

private:
    void FollowOption();
};

}  // namespace lobby
