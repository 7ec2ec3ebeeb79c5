// Push buttons and their relatives: button, tool button, switch, separator and splitter.
#include "skin/styles/KitStyles.h"

using ButtonStyle = kit::Button::Style;
using ToolButtonStyle = kit::ToolButton::Style;
using SwitchStyle = kit::Switch::Style;
using SeparatorStyle = kit::SeparatorCtrl::Style;
using SplitterStyle = kit::SplitterFrame::Style;

SKIN_DEFINE_RECORD(ButtonStyle, "kit::Button::Style",
                   SKIN_FIELD(ButtonStyle, look), SKIN_FIELD(ButtonStyle, monocolor),
                   SKIN_FIELD(ButtonStyle, textcolor), SKIN_FIELD(ButtonStyle, pressoffset),
                   SKIN_FIELD(ButtonStyle, focusmargin), SKIN_FIELD(ButtonStyle, overpaint),
                   SKIN_FIELD(ButtonStyle, font), SKIN_FIELD(ButtonStyle, ok), SKIN_FIELD(ButtonStyle, cancel),
                   SKIN_FIELD(ButtonStyle, exit), SKIN_FIELD(ButtonStyle, transparent),
                   SKIN_FIELD(ButtonStyle, align), SKIN_FIELD(ButtonStyle, valign))
const ButtonStyle& qvbase::DataTraits<ButtonStyle>::Default() { return kit::Button::StyleNormal(); }

SKIN_DEFINE_RECORD(ToolButtonStyle, "kit::ToolButton::Style",
                   SKIN_FIELD(ToolButtonStyle, look), SKIN_FIELD(ToolButtonStyle, font),
                   SKIN_FIELD(ToolButtonStyle, textcolor), SKIN_FIELD(ToolButtonStyle, light),
                   SKIN_FIELD(ToolButtonStyle, contrast), SKIN_FIELD(ToolButtonStyle, offset))
const ToolButtonStyle& qvbase::DataTraits<ToolButtonStyle>::Default() { return kit::ToolButton::StyleDefault(); }

SKIN_DEFINE_RECORD(SwitchStyle, "kit::Switch::Style",
                   SKIN_FIELD(SwitchStyle, unpressed), SKIN_FIELD(SwitchStyle, pressed),
                   SKIN_FIELD(SwitchStyle, bg), SKIN_FIELD(SwitchStyle, linecy))
const SwitchStyle& qvbase::DataTraits<SwitchStyle>::Default() { return kit::Switch::StyleDefault(); }

SKIN_DEFINE_RECORD(SeparatorStyle, "kit::SeparatorCtrl::Style",
                   SKIN_FIELD(SeparatorStyle, l1), SKIN_FIELD(SeparatorStyle, l2))
const SeparatorStyle& qvbase::DataTraits<SeparatorStyle>::Default() { return kit::SeparatorCtrl::StyleDefault(); }

SKIN_DEFINE_RECORD(SplitterStyle, "kit::SplitterFrame::Style", SKIN_FIELD(SplitterStyle, look))
const SplitterStyle& qvbase::DataTraits<SplitterStyle>::Default() { return kit::SplitterFrame::StyleDefault(); }
