#pragma once
// The two text colours of a skinned label: enabled and disabled.
#include "kit/core/Color.h"
#include "kit/ctrls/ChStyle.h"

namespace ctrls {

struct TextStyle : kit::ChStyle<TextStyle> {
    kit::Color normal;
    kit::Color disabled;

    // The system text and disabled-text colours; rebuilt in place when the look changes.
    static const TextStyle& StyleDefault();
};

}  // namespace ctrls
