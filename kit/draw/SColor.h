#pragma once
#include "kit/core/Color.h"

namespace kit {

// The kit's system colours. Each has a setter (SColorFace_Write and so on) that skins use;
// the values are read at paint time, so a change shows on the next repaint.
#define KIT_SCOLOR(name)  \
    Color name();         \
    void name##_Write(Color c);

KIT_SCOLOR(SColorPaper)
KIT_SCOLOR(SColorText)
KIT_SCOLOR(SColorFace)
KIT_SCOLOR(SColorHighlight)
KIT_SCOLOR(SColorHighlightText)
KIT_SCOLOR(SColorMenu)
KIT_SCOLOR(SColorMenuText)
KIT_SCOLOR(SColorMenuMark)
KIT_SCOLOR(SColorMark)
KIT_SCOLOR(SColorInfo)
KIT_SCOLOR(SColorInfoText)
KIT_SCOLOR(SColorDisabled)
KIT_SCOLOR(SColorLight)
KIT_SCOLOR(SColorLabel)
KIT_SCOLOR(SColorShadow)
KIT_SCOLOR(SColorLtFace)
KIT_SCOLOR(SColorDkShadow)
#undef KIT_SCOLOR

// Puts every system colour back to the kit's defaults.
void ResetSColors();

}  // namespace kit
