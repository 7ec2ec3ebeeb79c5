// The text-entry family: edit field, scroll bar and multi-button.
#include "skin/styles/KitStyles.h"

using EditStyle = kit::EditField::Style;
using ScrollBarStyle = kit::ScrollBar::Style;
using MultiButtonStyle = kit::MultiButton::Style;

SKIN_DEFINE_RECORD(EditStyle, "kit::EditField::Style",
                   SKIN_FIELD(EditStyle, paper), SKIN_FIELD(EditStyle, disabled), SKIN_FIELD(EditStyle, focus),
                   SKIN_FIELD(EditStyle, invalid), SKIN_FIELD(EditStyle, text), SKIN_FIELD(EditStyle, textdisabled),
                   SKIN_FIELD(EditStyle, selected), SKIN_FIELD(EditStyle, selectedtext),
                   SKIN_FIELD(EditStyle, edge), SKIN_FIELD(EditStyle, activeedge))
const EditStyle& qvbase::DataTraits<EditStyle>::Default() { return kit::EditField::StyleDefault(); }

// The arrow buttons are whole button styles: a present arrow key replaces that arrow's style
// with StyleNormal overlaid with the keys under it.
SKIN_DEFINE_RECORD(ScrollBarStyle, "kit::ScrollBar::Style",
                   SKIN_FIELD(ScrollBarStyle, barsize), SKIN_FIELD(ScrollBarStyle, arrowsize),
                   SKIN_FIELD(ScrollBarStyle, thumbmin), SKIN_FIELD(ScrollBarStyle, overthumb),
                   SKIN_FIELD(ScrollBarStyle, through), SKIN_FIELD(ScrollBarStyle, vupper),
                   SKIN_FIELD(ScrollBarStyle, vthumb), SKIN_FIELD(ScrollBarStyle, vlower),
                   SKIN_FIELD(ScrollBarStyle, hupper), SKIN_FIELD(ScrollBarStyle, hthumb),
                   SKIN_FIELD(ScrollBarStyle, hlower), SKIN_FIELD(ScrollBarStyle, up),
                   SKIN_FIELD(ScrollBarStyle, down), SKIN_FIELD(ScrollBarStyle, left),
                   SKIN_FIELD(ScrollBarStyle, right), SKIN_FIELD(ScrollBarStyle, up2),
                   SKIN_FIELD(ScrollBarStyle, down2), SKIN_FIELD(ScrollBarStyle, left2),
                   SKIN_FIELD(ScrollBarStyle, right2), SKIN_FIELD(ScrollBarStyle, isup2),
                   SKIN_FIELD(ScrollBarStyle, isdown2), SKIN_FIELD(ScrollBarStyle, isleft2),
                   SKIN_FIELD(ScrollBarStyle, isright2))
const ScrollBarStyle& qvbase::DataTraits<ScrollBarStyle>::Default() { return kit::ScrollBar::StyleDefault(); }

SKIN_DEFINE_RECORD(MultiButtonStyle, "kit::MultiButton::Style",
                   SKIN_FIELD(MultiButtonStyle, edge), SKIN_FIELD(MultiButtonStyle, activeedge),
                   SKIN_FIELD(MultiButtonStyle, look), SKIN_FIELD(MultiButtonStyle, left),
                   SKIN_FIELD(MultiButtonStyle, lmiddle), SKIN_FIELD(MultiButtonStyle, right),
                   SKIN_FIELD(MultiButtonStyle, rmiddle), SKIN_FIELD(MultiButtonStyle, simple),
                   SKIN_FIELD(MultiButtonStyle, border), SKIN_FIELD(MultiButtonStyle, trivial),
                   SKIN_FIELD(MultiButtonStyle, trivialborder), SKIN_FIELD(MultiButtonStyle, monocolor),
                   SKIN_FIELD(MultiButtonStyle, text), SKIN_FIELD(MultiButtonStyle, paper),
                   SKIN_FIELD(MultiButtonStyle, pressoffset), SKIN_FIELD(MultiButtonStyle, sep1),
                   SKIN_FIELD(MultiButtonStyle, sep2), SKIN_FIELD(MultiButtonStyle, sepm),
                   SKIN_FIELD(MultiButtonStyle, stdwidth), SKIN_FIELD(MultiButtonStyle, trivialsep),
                   SKIN_FIELD(MultiButtonStyle, usetrivial), SKIN_FIELD(MultiButtonStyle, margin),
                   SKIN_FIELD(MultiButtonStyle, overpaint), SKIN_FIELD(MultiButtonStyle, loff),
                   SKIN_FIELD(MultiButtonStyle, roff))
// The drop buttons of edit fields are the frame form.
const MultiButtonStyle& qvbase::DataTraits<MultiButtonStyle>::Default() { return kit::MultiButton::StyleFrame(); }
