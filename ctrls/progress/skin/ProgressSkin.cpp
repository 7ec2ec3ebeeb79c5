#include "ctrls/progress/skin/ProgressSkin.h"

using ProgressStyle = ctrls::ProgressCtrl::Style;

SKIN_DEFINE_RECORD(ProgressStyle, "ctrls::ProgressCtrl::Style", SKIN_FIELD(ProgressStyle, bg),
                   SKIN_FIELD(ProgressStyle, block))
const ProgressStyle& qvbase::DataTraits<ProgressStyle>::Default() { return ctrls::ProgressCtrl::StyleDefault(); }

SKIN_DEFINE_CONTROL(ctrls::ProgressCtrl, kit::Ctrl, "ctrls::ProgressCtrl",
                    skin::KeysOf<ctrls::ProgressCtrl>::Self<ProgressStyle>(
                        [](ctrls::ProgressCtrl& c, const ProgressStyle& s) { c.SetStyle(&s); }))
