#include "ctrls/config/skin/ConfigSkin.h"

using OptionStyle = ctrls::Option::Style;
using KeyStyle = ctrls::KeyCtrl::Style;

// The nested ".text" first (a whole text style: "@Link" refers, a bare word gives nothing),
// then the pictures; ".switch00" is element 0 of switch0.
SKIN_DEFINE_RECORD(OptionStyle, "ctrls::Option::Style",
                   SKIN_FIELD(OptionStyle, text), SKIN_FIELD(OptionStyle, unselected),
                   SKIN_FIELD(OptionStyle, selected), SKIN_FIELD(OptionStyle, complex),
                   SKIN_FIELD(OptionStyle, switch0), SKIN_FIELD(OptionStyle, switch1))
const OptionStyle& qvbase::DataTraits<OptionStyle>::Default() { return ctrls::Option::StyleDefault(); }

SKIN_DEFINE_RECORD(KeyStyle, "ctrls::KeyCtrl::Style",
                   SKIN_FIELD(KeyStyle, enabled_textcolor), SKIN_FIELD(KeyStyle, focused_textcolor),
                   SKIN_FIELD(KeyStyle, disabled_textcolor), SKIN_FIELD(KeyStyle, enabled_bg),
                   SKIN_FIELD(KeyStyle, focused_bg), SKIN_FIELD(KeyStyle, disabled_bg))
const KeyStyle& qvbase::DataTraits<KeyStyle>::Default() { return ctrls::KeyCtrl::StyleDefault(); }

// The check box runs the push-button keys (".font", ".SetLabel"), not those of the kit's own
// check box.
SKIN_DEFINE_CONTROL(ctrls::Option, kit::Pusher, "ctrls::Option",
                    skin::KeysOf<ctrls::Option>::Self<OptionStyle>(
                        [](ctrls::Option& c, const OptionStyle& s) { c.SetStyle(&s); }))

SKIN_DEFINE_CONTROL(ctrls::KeyCtrl, kit::Ctrl, "ctrls::KeyCtrl",
                    skin::KeysOf<ctrls::KeyCtrl>::Self<KeyStyle>(
                        [](ctrls::KeyCtrl& c, const KeyStyle& s) { c.SetStyle(&s); }))
