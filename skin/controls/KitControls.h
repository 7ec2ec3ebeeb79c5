#pragma once
// The skin's loaders of the kit's controls: position, flags and frames of every control;
// labels, panels and buttons; edit fields and the tree; bars, scroll bars and the rest.
// Include this header wherever such a control is loaded or bound.
#include "kit/ctrls/DropChoice.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/TreeCtrl.h"
#include "skin/controls/ControlLoader.h"
#include "skin/styles/KitStyles.h"

namespace qvbase {

SKIN_DECLARE_CONTROL(kit::Ctrl);
SKIN_DECLARE_CONTROL(kit::StaticText);
SKIN_DECLARE_CONTROL(kit::StaticRect);
SKIN_DECLARE_CONTROL(kit::Pusher);
SKIN_DECLARE_CONTROL(kit::Button);
SKIN_DECLARE_CONTROL(kit::Switch);
SKIN_DECLARE_CONTROL(kit::EditField);
SKIN_DECLARE_CONTROL(kit::EditString);
SKIN_DECLARE_CONTROL(kit::TreeCtrl);
SKIN_DECLARE_CONTROL(kit::ToolBar);
SKIN_DECLARE_CONTROL(kit::SeparatorCtrl);
SKIN_DECLARE_CONTROL(kit::ScrollBar);
SKIN_DECLARE_CONTROL(kit::ImageCtrl);
SKIN_DECLARE_CONTROL(kit::MultiButton);
SKIN_DECLARE_CONTROL(kit::TabCtrl);
SKIN_DECLARE_CONTROL(kit::MenuBar);
SKIN_DECLARE_CONTROL(kit::SplitterFrame);
SKIN_DECLARE_CONTROL(kit::ToolTip);

// The drop-choice edit box: its edit part's keys, then the node as the drop button's
// multi-button style; when that loaded, "ScrollBarV" (whatever the node) as the style of both
// scroll bars of its list. An account-name box derived from it reuses this loader:
//   template <> struct DataTraits<Box> : DataTraits<kit::WithDropChoice<kit::EditString>> {};
template <>
struct DataTraits<kit::WithDropChoice<kit::EditString>> {
    static bool Parse(DataLoader& l, const std::string& path, kit::WithDropChoice<kit::EditString>& box);
};

}  // namespace qvbase
