#include "ctrls/tabs/skin/TabsSkin.h"

using Direction = ctrls::TabsCtrl::LayoutDirection;
using TabsStyle = ctrls::TabsCtrl::Style;
using PagingStyle = ctrls::PagingCtrl::Style;

bool qvbase::DataTraits<Direction>::Parse(DataLoader& l, const std::string& path, Direction& out) {
    if (path.empty()) return Parse(l, "LayoutDirection", out);
    std::string text;
    if (!l.GetValue(path, text)) return false;
    static const struct {
        const char* word;
        Direction dir;
    } words[] = {{"left", ctrls::TabsCtrl::LEFT},
                 {"top", ctrls::TabsCtrl::TOP},
                 {"right", ctrls::TabsCtrl::RIGHT},
                 {"bottom", ctrls::TabsCtrl::BOTTOM}};
    for (const auto& w : words)
        if (text == w.word) {
            out = w.dir;
            return true;
        }
    return false;
}

const Direction& qvbase::DataTraits<Direction>::Default() {
    static const Direction top = ctrls::TabsCtrl::TOP;
    return top;
}

// The four button styles are whole records: StyleNormal overlaid with the keys under them.
SKIN_DEFINE_RECORD(TabsStyle, "ctrls::TabsCtrl::Style",
                   SKIN_FIELD(TabsStyle, hide_outside_tab), SKIN_FIELD(TabsStyle, dir),
                   SKIN_FIELD(TabsStyle, opposite_heading), SKIN_FIELD(TabsStyle, different_width),
                   SKIN_FIELD(TabsStyle, tab_sel_margin), SKIN_FIELD(TabsStyle, tab_margin),
                   SKIN_FIELD(TabsStyle, tabs_margin), SKIN_FIELD(TabsStyle, view_margin),
                   SKIN_FIELD(TabsStyle, tabs_height), SKIN_FIELD(TabsStyle, tab_max_size),
                   SKIN_FIELD(TabsStyle, tab_min_size), SKIN_FIELD(TabsStyle, tabs_bg),
                   SKIN_FIELD(TabsStyle, view_bg), SKIN_FIELD(TabsStyle, normal), SKIN_FIELD(TabsStyle, selected),
                   SKIN_FIELD(TabsStyle, prev_pos), SKIN_FIELD(TabsStyle, next_pos), SKIN_FIELD(TabsStyle, prev),
                   SKIN_FIELD(TabsStyle, next))
const TabsStyle& qvbase::DataTraits<TabsStyle>::Default() { return ctrls::TabsCtrl::StyleDefault(); }

SKIN_DEFINE_RECORD(PagingStyle, "ctrls::PagingCtrl::Style",
                   SKIN_FIELD(PagingStyle, horz), SKIN_FIELD(PagingStyle, tab_margin),
                   SKIN_FIELD(PagingStyle, view_margin), SKIN_FIELD(PagingStyle, tabsize),
                   SKIN_FIELD(PagingStyle, normal), SKIN_FIELD(PagingStyle, selected))
const PagingStyle& qvbase::DataTraits<PagingStyle>::Default() { return ctrls::PagingCtrl::StyleDefault(); }

SKIN_DEFINE_CONTROL(ctrls::TabsCtrl, kit::Ctrl, "ctrls::TabsCtrl",
                    skin::KeysOf<ctrls::TabsCtrl>::Self<TabsStyle>(
                        [](ctrls::TabsCtrl& c, const TabsStyle& s) { c.SetStyle(&s); }))

SKIN_DEFINE_CONTROL(ctrls::PagingCtrl, kit::Ctrl, "ctrls::PagingCtrl",
                    skin::KeysOf<ctrls::PagingCtrl>::Self<PagingStyle>(
                        [](ctrls::PagingCtrl& c, const PagingStyle& s) { c.SetStyle(&s); }))
