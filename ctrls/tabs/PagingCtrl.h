#pragma once
// Pages behind buttons stacked like an accordion: the buttons up to the current page from the
// top (or left), the ones after it from the bottom (or right), the page in between.
#include "ctrls/tabs/TabsBase.h"

namespace ctrls {

class PagingCtrl : public TabsBase {
public:
    struct Style : kit::ChStyle<Style> {
        bool horz = false;
        kit::Rect tab_margin;    // of each page button's slot
        kit::Rect view_margin;   // of the page area
        int tabsize = 30;
        kit::Button::Style normal;
        kit::Button::Style selected;
    };
    static const Style& StyleDefault();

    PagingCtrl();
    void Layout() override { Relayout(); }
    const kit::Button::Style& GetTabStyle(bool selected) const override;
    void LayoutTabs(std::vector<kit::LogPos>& tab_pos, kit::LogPos& client_pos) override;

    void SetStyle(const Style* s);
    const Style* GetStyle() const { return style; }

private:
    const Style* style;
};

}  // namespace ctrls
