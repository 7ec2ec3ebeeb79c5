#pragma once
// The kit's push-button style record as the skin fills it.
#include <string>
#include "kit/ctrls/Button.h"
#include "skin/values/RecordLoader.h"
#include "skin/values/ValueTypes.h"

namespace skin {

// .look0-3 .monocolor0-3 .textcolor0-3 .pressoffset .focusmargin .overpaint .font .ok .cancel
// .exit .transparent .align .valign
const RecordFields<kit::Button::Style>& ButtonStyleFields();

}  // namespace skin

namespace qvbase {

template <>
struct DataTraits<kit::Button::Style> {
    static bool Parse(DataLoader& l, const std::string& p, kit::Button::Style& out) {
        return skin::ParseRecord(l, p, out, skin::ButtonStyleFields(), "kit::Button::Style");
    }
    static const kit::Button::Style& Default() { return kit::Button::StyleNormal(); }
};

}  // namespace qvbase
