#include "ctrls/text/skin/TextSkin.h"

using ctrls::TextStyle;

SKIN_DEFINE_RECORD(TextStyle, "ctrls::TextStyle", SKIN_FIELD(TextStyle, normal), SKIN_FIELD(TextStyle, disabled))
const TextStyle& qvbase::DataTraits<TextStyle>::Default() { return TextStyle::StyleDefault(); }

// Each label's style is cached under its own node path.
SKIN_DEFINE_CONTROL(ctrls::StaticText, kit::StaticText, "ctrls::StaticText",
                    skin::KeysOf<ctrls::StaticText>::Self<TextStyle>(
                        [](ctrls::StaticText& c, const TextStyle& s) { c.SetStyle(&s); }))
