#pragma once
// The control library's example window: a custom-frame window with a drawn skin, a tab strip
// whose pages hold a list view, bound controls and text widgets, and buttons that open each
// kind of prompt.
#include <memory>
#include <vector>
#include "ctrls/config/ConfigControls.h"
#include "ctrls/config/KeyCtrl.h"
#include "ctrls/list/ListView.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/tabs/TabsCtrl.h"
#include "ctrls/text/LinkText.h"
#include "ctrls/text/SmartLabel.h"
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"

namespace ctrls::example {

// The example's frame: a rounded panel with a caption band and a soft edge that only a
// compositor shows.
const NcCtrlBase::Style& FrameStyle();
const kit::Button::Style& CaptionButtonStyle();
const TabsCtrl::Style& TabsStyle();

class ExampleWindow : public NcWindow {
public:
    ExampleWindow();

    // A coloured cell of the list.
    class Cell : public kit::Ctrl {
    public:
        explicit Cell(int i) : index(i) { WantFocus(); }
        void Paint(kit::Draw& w) override;
        kit::Size GetStdSize() const override { return kit::Size(60, 40); }
        int index;
    };

    TabsCtrl tabs;
    ListView list;
    std::vector<std::unique_ptr<Cell>> cells;
    kit::ParentCtrl settings_page, text_page;
    ConfigOption option;
    KeyCtrl key;
    kit::StaticText key_label;
    LinkText link;
    SmartLabel label;
    AsyncImageCtrl picture;
    kit::Button prompt1, prompt2, prompt3, modeless, update, about;
    int last_result = -100;
};

}  // namespace ctrls::example
