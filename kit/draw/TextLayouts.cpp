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
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
    }
    cairo_matrix_t m;
    cairo_get_matrix(g, &m);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(g), options);
    bool same = t.options && m.xx == t.xx && m.yx == t.yx && m.xy == t.xy && m.yy == t.yy &&
                cairo_font_options_equal(options, t.options);
    if (same) {
        cairo_font_options_destroy(options);
        return c;
    }
    pango_cairo_update_context(g, c);
    if (t.options) cairo_font_options_destroy(t.options);
    t = Target{m.xx, m.yx, m.xy, m.yy, options};
    return c;
}

PangoLayout* TextLayouts::Get(cairo_t* g, const String& utf8, const Font& font) {
    PangoContext* context = Context(g, font.IsNonAntiAliased());
    guint serial = pango_context_get_serial(context);
    std::string key = TextKey(font, utf8);
    if (Kept* k = kept.Find(key)) {
        if (k->serial != serial) {
            pango_layout_context_changed(k->layout.get());
            k->serial = serial;
            ++relaid;
        }
        return k->layout.get();
    }
    ++made;
    PangoLayout* layout = NewTextLayout(font, utf8.data(), int(utf8.size()), context);
    return kept.Put(std::move(key), Kept{std::unique_ptr<PangoLayout, Unref>(layout), serial}).layout.get();
}

}  // namespace kit
