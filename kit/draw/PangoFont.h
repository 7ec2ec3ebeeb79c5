#pragma once
// Kit-internal: how a Font becomes a Pango font description and layout. Only kit/draw's
// sources include this header.
#include <pango/pangocairo.h>
#include "kit/draw/Font.h"

namespace kit {

// A new description (free with pango_font_description_free).
PangoFontDescription* NewFontDescription(const Font& font);
// A layout of the text in the font on the given context (or this thread's measuring context).
PangoLayout* NewTextLayout(const Font& font, const char* utf8, int bytes, PangoContext* context = nullptr);

}  // namespace kit
