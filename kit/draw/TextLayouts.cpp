#include "kit/draw/TextLayouts.h"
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

void TextLayouts::Clear() {
    for (Entry& e : entries) g_object_unref(e.layout);
    entries.clear();
    index.clear();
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

// Everything NewTextLayout reads of the font, and the anti-aliasing that picks the context.
std::string TextLayouts::KeyOf(const String& utf8, const Font& font) {
    std::string key = font.GetFamily();
    key += '\0';
    key += std::to_string(font.GetHeight());
    key += char('0' + font.IsBold());
    key += char('0' + font.IsItalic());
    key += char('0' + font.IsUnderline());
    key += char('0' + font.IsStrikeout());
    key += char('0' + font.IsNonAntiAliased());
    key += '\0';
    key += utf8;
    return key;
}

PangoLayout* TextLayouts::Get(cairo_t* g, const String& utf8, const Font& font) {
    PangoContext* context = Context(g, font.IsNonAntiAliased());
    guint serial = pango_context_get_serial(context);
    std::string key = KeyOf(utf8, font);
    auto found = index.find(key);
    if (found != index.end()) {
        entries.splice(entries.begin(), entries, found->second);
        Entry& e = entries.front();
        if (e.serial != serial) {
            pango_layout_context_changed(e.layout);
            e.serial = serial;
            ++relaid;
        }
        return e.layout;
    }
    if (entries.size() >= kCapacity) {
        g_object_unref(entries.back().layout);
        index.erase(entries.back().key);
        entries.pop_back();
    }
    entries.push_front(Entry{key, NewTextLayout(font, utf8.data(), int(utf8.size()), context), serial});
    index.emplace(std::move(key), entries.begin());
    ++made;
    return entries.front().layout;
}

}  // namespace kit
