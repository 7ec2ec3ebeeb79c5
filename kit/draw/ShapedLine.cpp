#include "kit/draw/ShapedLine.h"
#include <algorithm>
#include "kit/core/WString.h"
#include "kit/draw/PangoFont.h"

namespace kit {
namespace {

// Characters a layout treats otherwise than a single left-to-right line of glyphs: controls
// (tabs, line ends), separators, soft hyphens, right-to-left scripts and direction marks.
bool NeedsLayout(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD) return true;
    if (c >= 0x0590 && c < 0x0900) return true;                      // Hebrew to Arabic Extended
    if (c >= 0x200B && c <= 0x200F) return true;                     // zero widths, direction marks
    if (c >= 0x2028 && c <= 0x202E) return true;                     // separators, embeddings
    if (c >= 0x2060 && c <= 0x206F) return true;                     // isolates, invisible operators
    if (c >= 0xFB1D && c < 0xFE00) return true;                      // Hebrew, Arabic presentation forms
    if (c >= 0xFE70 && c < 0xFF00) return true;                      // Arabic forms, byte order mark
    if (c >= 0x10800 && c < 0x11000) return true;                    // right-to-left historic scripts
    if (c >= 0x1E800 && c < 0x1F000) return true;                    // Adlam, Arabic mathematical
    return false;
}

}  // namespace

bool ShapedLine::Fits(std::string_view utf8, const Font& font) {
    if (utf8.empty() || font.IsUnderline() || font.IsStrikeout() || !CheckUtf8(utf8)) return false;
    for (size_t i = 0; i < utf8.size();)
        if (NeedsLayout(DecodeUtf8(utf8, i))) return false;
    return true;
}

bool ShapedLine::FitsTarget(cairo_t* g) {
    cairo_matrix_t m;
    cairo_get_matrix(g, &m);
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == double(long(m.x0)) &&
           m.y0 == double(long(m.y0)) && !cairo_has_current_point(g) &&
           !cairo_surface_has_show_text_glyphs(cairo_get_target(g));
}

namespace {

// As a layout does for the line: the text's items in the font over the context's defaults.
GList* LineItems(PangoContext* context, const Font& font, std::string_view utf8) {
    PangoAttrList* attrs = pango_attr_list_new();
    PangoFontDescription* d = NewFontDescription(font);
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(d));
    pango_font_description_free(d);
    GList* items = pango_itemize(context, utf8.data(), 0, int(utf8.size()), attrs, nullptr);
    pango_attr_list_unref(attrs);
    return items;
}

// Each item shaped as a layout shapes it: positions rounded as the context says.
PangoShapeFlags ShapeFlags(PangoContext* context) {
    return pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
}

void FreeItems(GList* items) {
    g_list_free_full(items, [](gpointer item) { pango_item_free(static_cast<PangoItem*>(item)); });
}

}  // namespace

int ShapedLine::Width(PangoContext* context, const Font& font, std::string_view utf8) {
    GList* items = LineItems(context, font, utf8);
    const PangoShapeFlags flags = ShapeFlags(context);
    PangoGlyphString* glyphs = pango_glyph_string_new();
    int width = 0;
    for (GList* l = items; l; l = l->next) {
        pango_shape_item(static_cast<PangoItem*>(l->data), utf8.data(), int(utf8.size()), nullptr, glyphs, flags);
        width += pango_glyph_string_get_width(glyphs);
    }
    pango_glyph_string_free(glyphs);
    FreeItems(items);
    return width;
}

// The runs one after another, the baseline at the line's logical top (the highest run's, or the
// line's origin). Items that differ in font or language stop it: not drawable (a run in another
// font sits on its own baseline). Scripts may differ: one font's runs share the baseline.
ShapedLine::ShapedLine(PangoContext* context, const Font& font, std::string_view utf8) {
    const int length = int(utf8.size());
    GList* items = LineItems(context, font, utf8);
    const PangoShapeFlags flags = ShapeFlags(context);
    int x = 0, top = 0;
    const PangoAnalysis* first = items ? &static_cast<PangoItem*>(items->data)->analysis : nullptr;
    for (GList* l = items; l && drawable; l = l->next) {
        PangoItem* item = static_cast<PangoItem*>(l->data);
        const PangoAnalysis& a = item->analysis;
        drawable = a.font == first->font && a.language == first->language;
        if (!drawable) break;
        PangoGlyphString* glyphs = pango_glyph_string_new();
        pango_shape_item(item, utf8.data(), length, nullptr, glyphs, flags);
        PangoRectangle logical;
        pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &logical);
        top = std::min(top, logical.y);
        runs.push_back(Run{PANGO_FONT(g_object_ref(item->analysis.font)), glyphs, x});
        x += pango_glyph_string_get_width(glyphs);
    }
    FreeItems(items);
    baseline = -top;
    if (drawable)
        for (Run& r : runs) Place(r);
}

ShapedLine::~ShapedLine() {
    for (Run& r : runs) {
        pango_glyph_string_free(r.glyphs);
        g_object_unref(r.font);
        if (r.scaled) cairo_scaled_font_destroy(r.scaled);
    }
}

// Where the renderer puts each glyph: the run's start plus the widths before it and its own
// offsets, on the baseline. Pango units over PANGO_SCALE are exact in a double, so these are
// the device places the renderer gives once the target's whole-pixel move is added.
void ShapedLine::Place(Run& r) const {
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(r.font));
    if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return;
    int at = r.x;
    for (int i = 0; i < r.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& gi = r.glyphs->glyphs[i];
        if (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
            r.placed.clear();
            return;
        }
        if (gi.glyph != PANGO_GLYPH_EMPTY)
            r.placed.push_back(cairo_glyph_t{gi.glyph, double(at + gi.geometry.x_offset) / PANGO_SCALE,
                                             double(baseline + gi.geometry.y_offset) / PANGO_SCALE});
        at += gi.geometry.width;
    }
    r.scaled = cairo_scaled_font_reference(scaled);
}

// A placed run is shown by cairo in its font; another goes through the renderer with g's origin
// moved to its start on the baseline (whole-pixel moves and Pango units add exactly).
void ShapedLine::Show(cairo_t* g) const {
    cairo_matrix_t m;
    cairo_get_matrix(g, &m);
    cairo_save(g);
    for (const Run& r : runs) {
        if (r.scaled) {
            cairo_set_scaled_font(g, r.scaled);
            cairo_show_glyphs(g, r.placed.data(), int(r.placed.size()));
            continue;
        }
        cairo_translate(g, double(r.x) / PANGO_SCALE, double(baseline) / PANGO_SCALE);
        pango_cairo_show_glyph_string(g, r.font, r.glyphs);
        cairo_set_matrix(g, &m);
    }
    cairo_restore(g);
}

}  // namespace kit
