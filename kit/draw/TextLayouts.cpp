/*
 * Text is drawn from a per-thread cache keyed by font and text, whose entries hold a Pango layout,
 * a shaped line or both. Show and Get both reach it through Entry, which first makes the Pango
 * context follow the target and then compares serials, so nothing shaped under older settings is
 * drawn.
 */
#include "kit/draw/TextLayouts.h"
#include "kit/draw/KeptText.h"
#include "kit/draw/PangoFont.h"

namespace kit {

TextLayouts& TextLayouts::ThisThread() {
    thread_local TextLayouts layouts;
    return layouts;
}

TextLayouts::~TextLayouts() {
    Clear();
    for (PangoContext* c : contexts)
        if (c) g_object_unref(c);
    for (Target& t : targets)
        if (t.options) cairo_font_options_destroy(t.options);
}

void TextLayouts::Clear() { kept.Clear(); }

void DropKeptText() {
    TextLayouts::ThisThread().Clear();
    TextWidths::ThisThread().Clear();
}

PangoContext* TextLayouts::Context(cairo_t* g, bool aliased) {
    PangoContext*& c = contexts[aliased ? 1 : 0];
    Target& t = targets[aliased ? 1 : 0];
    if (!c) {
        c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        if (aliased) cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        // Options set on the context override those taken from the surface, so the aliased context
        // stays aliased through later updates.
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
    }
    cairo_matrix_t m;
    cairo_get_matrix(g, &m);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(g), options);
    // Null options mark a context that has followed no target yet, which forces its first update.
    bool same = t.options && m.xx == t.xx && m.yx == t.yx && m.xy == t.xy && m.yy == t.yy &&
                cairo_font_options_equal(options, t.options);
    if (same) {
        cairo_font_options_destroy(options);
        return c;
    }
    pango_cairo_update_context(g, c);
    if (t.options) cairo_font_options_destroy(t.options);
    // The record now owns options; the equal case above frees them instead.
    t = Target{m.xx, m.yx, m.xy, m.yy, options};
    return c;
}

TextLayouts::Kept& TextLayouts::Entry(cairo_t* g, const String& utf8, const Font& font, PangoContext*& context) {
    context = Context(g, font.IsNonAntiAliased());
    guint serial = pango_context_get_serial(context);
    std::string key = TextKey(font, utf8);
    if (Kept* k = kept.Find(key)) {
        if (k->serial != serial) {
            // A layout keeps its text and can lay itself out again, while a shaped line holds
            // finished glyphs and has to be rebuilt.
            if (k->layout) pango_layout_context_changed(k->layout.get());
            k->line.reset();
            k->serial = serial;
            ++relaid;
        }
        return *k;
    }
    ++made;
    return kept.Put(std::move(key), Kept{nullptr, nullptr, serial});
}

PangoLayout* TextLayouts::Get(cairo_t* g, const String& utf8, const Font& font) {
    PangoContext* context = nullptr;
    Kept& k = Entry(g, utf8, font, context);
    if (!k.layout) k.layout.reset(NewTextLayout(font, utf8.data(), int(utf8.size()), context));
    // The entry keeps ownership: the pointer is good only until Clear or newer texts push the
    // entry out.
    return k.layout.get();
}

void TextLayouts::Show(cairo_t* g, const String& utf8, const Font& font) {
    if (!ShapedLine::Fits(utf8, font) || !ShapedLine::FitsTarget(g)) {
        pango_cairo_show_layout(g, Get(g, utf8, font));
        return;
    }
    PangoContext* context = nullptr;
    Kept& k = Entry(g, utf8, font, context);
    if (!k.line) {
        k.line = std::make_unique<ShapedLine>(context, font, utf8);
        // A line that is not drawable is kept too, so the next paint goes to the layout without
        // shaping again.
        shaped += k.line->IsDrawable();
    }
    // Get finds this same entry again, so the layout is stored beside the line and made does not
    // grow.
    if (k.line->IsDrawable()) k.line->Show(g);
    else pango_cairo_show_layout(g, Get(g, utf8, font));
}

}  // namespace kit
