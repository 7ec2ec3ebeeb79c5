#pragma once
// The kit's scroll-bar and multi-button style records as the skin fills them. Their finders
// start a fresh entry from ScrollBar::StyleDefault and MultiButton::StyleFrame.
#include <string>
#include "kit/ctrls/MultiButton.h"
#include "kit/ctrls/ScrollBar.h"
#include "skin/values/ButtonStyles.h"

namespace skin {

// .barsize .arrowsize .thumbmin .overthumb .through, .vupper .vthumb .vlower .hupper .hthumb
// .hlower (0-3 each), the arrow buttons .up .down .left .right .up2 .down2 .left2 .right2 (each
// a whole button style), .isup2 .isdown2 .isleft2 .isright2
const RecordFields<kit::ScrollBar::Style>& ScrollBarStyleFields();
// .edge0-3 .activeedge .look .left .lmiddle .right .rmiddle .simple (0-3 each) .border
// .trivial0-3 .trivialborder .monocolor0-3 .text .paper .pressoffset .sep1 .sep2 .sepm
// .stdwidth .trivialsep .usetrivial .margin .overpaint .loff .roff
const RecordFields<kit::MultiButton::Style>& MultiButtonStyleFields();

}  // namespace skin

namespace qvbase {

template <>
struct DataTraits<kit::ScrollBar::Style> {
    static bool Parse(DataLoader& l, const std::string& p, kit::ScrollBar::Style& out) {
        return skin::ParseRecord(l, p, out, skin::ScrollBarStyleFields(), "kit::ScrollBar::Style");
    }
    static const kit::ScrollBar::Style& Default() { return kit::ScrollBar::StyleDefault(); }
};

template <>
struct DataTraits<kit::MultiButton::Style> {
    static bool Parse(DataLoader& l, const std::string& p, kit::MultiButton::Style& out) {
        return skin::ParseRecord(l, p, out, skin::MultiButtonStyleFields(), "kit::MultiButton::Style");
    }
    static const kit::MultiButton::Style& Default() { return kit::MultiButton::StyleFrame(); }
};

}  // namespace qvbase
