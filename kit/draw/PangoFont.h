#pragma once
// Kit-internal: how a Font becomes a Pango font description and layout. Only kit/draw's
// sources include this header.
#include <string>
#include <string_view>
#include <pango/pangocairo.h>
#include "kit/draw/Font.h"
#include "kit/draw/KeptByKey.h"

namespace kit {

// A new description (free with pango_font_description_free).
PangoFontDescription* NewFontDescription(const Font& font);
// A layout of the text in the font on the given context (or this thread's measuring context).
PangoLayout* NewTextLayout(const Font& font, const char* utf8, int bytes, PangoContext* context = nullptr);

// Everything of the font a layout of text depends on (with the anti-aliasing), and the text.
std::string TextKey(const Font& font, std::string_view utf8);

// The widths of texts measured on this thread, kept for the texts used last.
class TextWidths {
public:
    static constexpr size_t kCapacity = 512;
    static TextWidths& ThisThread();

    // What GetTextSize answers for utf8 in font.
    int Width(const Font& font, std::string_view utf8);

    void Clear() { kept.Clear(); }
    int Measured() const { return measured; }
    size_t Count() const { return kept.Count(); }

private:
    KeptByKey<int> kept{kCapacity};
    guint font_map_serial = 0;
    int measured = 0;
};

}  // namespace kit
