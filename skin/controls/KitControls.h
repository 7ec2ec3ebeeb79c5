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
// scroll bars of its list. Any box of the kit's drop choice around an edit string (the account
// name box) loads the same way:
//   template <> struct DataTraits<Box> { static bool Parse(...) { return ParseDropChoice(l, path, box); } };
template <class Box>
bool ParseDropChoice(DataLoader& l, const std::string& path, Box& box) {
    const bool edit = DataTraits<kit::EditString>::Parse(l, path, box);
    auto& drop = l.Get<kit::MultiButton::Style>(path, kit::MultiButton::StyleFrame());
    if (drop.state != 1) return edit;
    box.SetMultiButtonStyle(drop.value);
    box.RefreshFrame();
    auto& bars = l.Get<kit::ScrollBar::Style>("ScrollBarV", kit::ScrollBar::StyleDefault());
    if (bars.state == 1) {
        box.list.sb.SetStyle(bars.value);
        box.list.hsb.SetStyle(bars.value);
    }
    return true;
}

template <>
struct DataTraits<kit::WithDropChoice<kit::EditString>> {
    static bool Parse(DataLoader& l, const std::string& path, kit::WithDropChoice<kit::EditString>& box) {
        return ParseDropChoice(l, path, box);
    }
};

}  // namespace qvbase
