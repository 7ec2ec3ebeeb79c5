#include "ctrls/balloon/skin/BalloonSkin.h"

using BalloonStyle = ctrls::BalloonCtrl::Style;

// The font is replaced whole: the standard font with the keys under ".font".
SKIN_DEFINE_RECORD(BalloonStyle, "ctrls::BalloonCtrl::Style", SKIN_FIELD(BalloonStyle, bg),
                   SKIN_FIELD(BalloonStyle, text_color), SKIN_FIELD(BalloonStyle, font),
                   SKIN_FIELD(BalloonStyle, margin))
const BalloonStyle& qvbase::DataTraits<BalloonStyle>::Default() { return ctrls::BalloonCtrl::StyleDefault(); }

SKIN_DEFINE_CONTROL(ctrls::BalloonCtrl, kit::Ctrl, "ctrls::BalloonCtrl",
                    skin::KeysOf<ctrls::BalloonCtrl>::Self<BalloonStyle>(
                        [](ctrls::BalloonCtrl& c, const BalloonStyle& s) { c.SetStyle(&s); }))
