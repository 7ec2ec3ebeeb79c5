#pragma once
// EllipsizeText measured in a kit font. Header-only, so that base_util itself needs no
// font renderer: code that includes this links kit_draw.

#include "base/util/TextUtil.h"
#include "kit/draw/Font.h"

namespace qvbase {

inline kit::String EllipsizeText(const kit::String& text, kit::Font font, int width, bool dots) {
    return EllipsizeText(text, [font](const kit::WString& s) { return kit::GetTextSize(s, font).cx; }, width, dots);
}

}  // namespace qvbase
