// Controls whose whole look is one style record or one image, read at the node itself.
#include "skin/controls/KitControls.h"

#define SKIN_STYLED_CONTROL(Control, kitName, Record)                                       \
    SKIN_DEFINE_CONTROL(Control, kit::Ctrl, kitName,                                        \
                        skin::KeysOf<Control>::Self<Record>(&Control::SetStyle))

SKIN_STYLED_CONTROL(kit::ToolBar, "kit::ToolBar", kit::ToolBar::Style)
SKIN_STYLED_CONTROL(kit::SeparatorCtrl, "kit::SeparatorCtrl", kit::SeparatorCtrl::Style)
// The scroll bar's setter does nothing when handed the record it has.
SKIN_STYLED_CONTROL(kit::ScrollBar, "kit::ScrollBar", kit::ScrollBar::Style)
SKIN_STYLED_CONTROL(kit::MultiButton, "kit::MultiButton", kit::MultiButton::Style)
SKIN_STYLED_CONTROL(kit::TabCtrl, "kit::TabCtrl", kit::TabCtrl::Style)
SKIN_STYLED_CONTROL(kit::MenuBar, "kit::MenuBar", kit::MenuBar::Style)
// The control keys apply to the splitter's control part.
SKIN_STYLED_CONTROL(kit::SplitterFrame, "kit::SplitterFrame", kit::SplitterFrame::Style)
SKIN_STYLED_CONTROL(kit::ToolTip, "kit::ToolTip", kit::ToolTip::Style)

// The image control keeps its own handle of the image.
SKIN_DEFINE_CONTROL(kit::ImageCtrl, kit::Ctrl, "kit::ImageCtrl",
                    skin::KeysOf<kit::ImageCtrl>::Self<kit::Image>(&kit::ImageCtrl::SetImage))
