#pragma once
// The skinned tab strip: tabs along one side at a fixed pitch (or as wide as their labels),
// two auto-repeating arrow buttons when they do not fit, the active tab raised above the rest
// and only its page shown.
#include <vector>
#include "ctrls/tabs/ClickRepeatingCtrl.h"
#include "ctrls/tabs/TabsBase.h"
#include "kit/core/Value.h"

namespace ctrls {

class TabsCtrl : public TabsBase {
public:
    enum LayoutDirection : int { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

    struct Style : kit::ChStyle<Style> {
        bool hide_outside_tab = true;   // a tab not wholly inside the tab area is hidden
        LayoutDirection dir = TOP;
        bool opposite_heading = false;  // tabs run from the far end
        bool different_width = false;   // each tab as wide as its label (top and bottom strips)
        kit::Rect tab_sel_margin;       // deflation of the active tab's slot
        kit::Rect tab_margin;           // of the other tabs' slots
        kit::Rect tabs_margin;          // of the tab area
        kit::Rect view_margin;          // of the client area
        int tabs_height = 30;
        int tab_max_size = 300;
        int tab_min_size = 100;
        kit::Value tabs_bg;
        kit::Value view_bg;
        kit::Button::Style normal;
        kit::Button::Style selected;
        kit::LogPos prev_pos;
        kit::LogPos next_pos;
        kit::Button::Style prev;
        kit::Button::Style next;
    };
    static const Style& StyleDefault();

    // Where everything goes for a control size, tab count, active tab and scroll offset.
    struct Geometry {
        kit::Rect tab_band, view_band;   // before margins
        kit::Rect tab_area, client;      // after margins
        std::vector<kit::Rect> tabs;
        int strip = 0, pitch = 1, offset = 0, free_space = 0;
        bool arrows = false, prev_enabled = false, next_enabled = false;
    };
    static Geometry ComputeGeometry(const Style& s, kit::Size size, int active, int offset,
                                    const std::vector<int>& text_widths);
    // Tab widths for different_width, from the label widths.
    static std::vector<int> DistributeWidths(const std::vector<int>& text_widths, int strip, int min_margin,
                                             int max_size, int min_size);

    TabsCtrl();
    ~TabsCtrl() override;
    void Paint(kit::Draw& w) override;
    void Layout() override { Relayout(); }

    const kit::Button::Style& GetTabStyle(bool selected) const override;
    void LayoutTabs(std::vector<kit::LogPos>& tab_pos, kit::LogPos& client_pos) override;

    void SetStyle(const Style* s);
    const Style* GetStyle() const { return style; }
    void ScrollToTab(int index);
    void ScrollBy(int delta);

    int GetOffset() const { return offset; }
    int GetPitch() const { return pitch; }
    int GetStripLength() const { return strip; }
    ClickRepeatingCtrl<kit::Button>& GetPrevButton() { return prev; }
    ClickRepeatingCtrl<kit::Button>& GetNextButton() { return next; }

private:
    std::vector<int> TextWidths() const;

    const Style* style;
    ClickRepeatingCtrl<kit::Button> prev, next;
    int strip = 0, pitch = 0, offset = 0, min_margin = 0;
};

}  // namespace ctrls
