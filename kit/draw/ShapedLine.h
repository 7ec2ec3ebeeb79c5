#pragma once
// Kit-internal: a text of one line shaped into glyph runs and drawn from them. It places the
// same glyphs where the text's layout would (itemised and shaped alike, the baseline the line's
// logical top), without what a layout adds for wrapping, several lines and mixed directions:
// break attributes, line processing, the renderer's walk. Only kit/draw's sources include this.
#include <cairo.h>
#include <string_view>
#include <vector>
#include <pango/pangocairo.h>
#include "kit/draw/Font.h"

namespace kit {

class ShapedLine {
public:
    // Whether utf8 in font draws as its layout from shaped runs: valid UTF-8 of one line, left to
    // right only (no control, line or paragraph separator, right-to-left letter or direction
    // mark, soft hyphen), neither underlined nor struck out.
    static bool Fits(std::string_view utf8, const Font& font);
    // Whether g takes a shaped line as it takes the layout: no current point, a transformation
    // that moves by whole pixels only, and a surface that draws glyphs without their text.
    static bool FitsTarget(cairo_t* g);

    // utf8 (which Fits) shaped on context in font.
    ShapedLine(PangoContext* context, const Font& font, std::string_view utf8);
    // The width of utf8 (which Fits) laid out on context in font, in Pango units: its items
    // shaped as a layout shapes them, whatever their fonts.
    static int Width(PangoContext* context, const Font& font, std::string_view utf8);
    // Whether the line is drawn from its runs: its items share one font and language.
    // A layout lines up the baselines of items that differ (by their fonts' baseline tables).
    bool IsDrawable() const { return drawable; }
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;
    ~ShapedLine();

    // Draws the line with its top left at g's origin, in g's source (g must fit).
    void Show(cairo_t* g) const;

private:
    struct Run {
        PangoFont* font;
        PangoGlyphString* glyphs;
        int x;   // Pango units from the line's start
        // The glyphs placed from the line's top left and the font cairo draws them in; none
        // when the run has glyphs the renderer draws otherwise (unknown ones, as boxes).
        cairo_scaled_font_t* scaled = nullptr;
        std::vector<cairo_glyph_t> placed;
    };
    void Place(Run& r) const;

    std::vector<Run> runs;
    int baseline = 0;   // Pango units below the top
    bool drawable = true;
};

}  // namespace kit
