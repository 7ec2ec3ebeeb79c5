// Bars, tabs and tool tips: tool bar, menu bar, tab control and tool tip.
#include "skin/styles/KitStyles.h"

using ToolBarStyle = kit::ToolBar::Style;
using MenuStyle = kit::MenuBar::Style;
using TabStyle = kit::TabCtrl::Style;
using TipStyle = kit::ToolTip::Style;

SKIN_DEFINE_RECORD(ToolBarStyle, "kit::ToolBar::Style",
                   SKIN_FIELD(ToolBarStyle, buttonstyle), SKIN_FIELD(ToolBarStyle, buttonminsize),
                   SKIN_FIELD(ToolBarStyle, maxiconsize), SKIN_FIELD(ToolBarStyle, buttonkind),
                   SKIN_FIELD(ToolBarStyle, look), SKIN_FIELD(ToolBarStyle, arealook),
                   SKIN_FIELD(ToolBarStyle, breaksep), SKIN_FIELD(ToolBarStyle, separator))
const ToolBarStyle& qvbase::DataTraits<ToolBarStyle>::Default() { return kit::ToolBar::StyleDefault(); }

SKIN_DEFINE_RECORD(MenuStyle, "kit::MenuBar::Style",
                   SKIN_FIELD(MenuStyle, item), SKIN_FIELD(MenuStyle, topitem), SKIN_FIELD(MenuStyle, topbar),
                   SKIN_FIELD(MenuStyle, itemtext), SKIN_FIELD(MenuStyle, topitemtext),
                   SKIN_FIELD(MenuStyle, breaksep), SKIN_FIELD(MenuStyle, look), SKIN_FIELD(MenuStyle, arealook),
                   SKIN_FIELD(MenuStyle, popupframe), SKIN_FIELD(MenuStyle, popupbody),
                   SKIN_FIELD(MenuStyle, popupiconbar), SKIN_FIELD(MenuStyle, separator),
                   SKIN_FIELD(MenuStyle, maxiconsize), SKIN_FIELD(MenuStyle, leftgap),
                   SKIN_FIELD(MenuStyle, textgap), SKIN_FIELD(MenuStyle, lsepm), SKIN_FIELD(MenuStyle, rsepm),
                   SKIN_FIELD(MenuStyle, pullshift))
const MenuStyle& qvbase::DataTraits<MenuStyle>::Default() { return kit::MenuBar::StyleDefault(); }

// The font is read last although it precedes the scroll buttons in the record.
SKIN_DEFINE_RECORD(TabStyle, "kit::TabCtrl::Style",
                   SKIN_FIELD(TabStyle, tabheight), SKIN_FIELD(TabStyle, margin), SKIN_FIELD(TabStyle, extendleft),
                   SKIN_FIELD(TabStyle, sel), SKIN_FIELD(TabStyle, edge), SKIN_FIELD(TabStyle, normal),
                   SKIN_FIELD(TabStyle, first), SKIN_FIELD(TabStyle, last), SKIN_FIELD(TabStyle, both),
                   SKIN_FIELD(TabStyle, body), SKIN_FIELD(TabStyle, text_color), SKIN_FIELD(TabStyle, left),
                   SKIN_FIELD(TabStyle, right), SKIN_FIELD(TabStyle, left_image),
                   SKIN_FIELD(TabStyle, right_image), SKIN_FIELD(TabStyle, font))
const TabStyle& qvbase::DataTraits<TabStyle>::Default() { return kit::TabCtrl::StyleDefault(); }

SKIN_DEFINE_RECORD(TipStyle, "kit::ToolTip::Style",
                   SKIN_FIELD(TipStyle, bg), SKIN_FIELD(TipStyle, text_color), SKIN_FIELD(TipStyle, font),
                   SKIN_FIELD(TipStyle, margin))
const TipStyle& qvbase::DataTraits<TipStyle>::Default() { return kit::ToolTip::StyleDefault(); }
