#pragma once
// Kit-internal: the text layouts of this thread kept between paints, so a text painted again is
// not laid out again. A text of one plain line drawn level is kept shaped instead (ShapedLine:
// the same pixels, without a layout's cost). Only kit/draw's sources include this header.
#include <cairo.h>
#include <memory>
#include <string>
#include <pango/pangocairo.h>
#include "kit/draw/Font.h"
#include "kit/draw/KeptByKey.h"
#include "kit/draw/ShapedLine.h"

namespace kit {

class TextLayouts {
public:
    static constexpr size_t kCapacity = 256;

    // This thread's layouts (Pango objects are not shared between threads).
    static TextLayouts& ThisThread();

    // The layout of utf8 in font, ready to show on g: its context follows g's transformation
    // and surface, and a layout made under other ones is laid out again.
    PangoLayout* Get(cairo_t* g, const String& utf8, const Font& font);

    // Draws utf8 in font with its top left at g's origin, in g's source: from its shaped line
    // where the text and g allow, else from its layout.
    void Show(cairo_t* g, const String& utf8, const Font& font);

    // Drops every layout. Not needed for a changed font map: it changes the context, and the
    // layouts lay out again.
    void Clear();

    int Made() const { return made; }
    int Relaid() const { return relaid; }
    int Shaped() const { return shaped; }
    size_t Count() const { return kept.Count(); }

    ~TextLayouts();

private:
    struct Unref {
        void operator()(PangoLayout* l) const { g_object_unref(l); }
    };
    // A text's layout and shaped line, each made at its first use.
    struct Kept {
        std::unique_ptr<PangoLayout, Unref> layout;
        std::unique_ptr<ShapedLine> line;
        guint serial;   // the context's serial both were made under
    };
    // The text's entry, its layout and line dropped when made under another context serial.
    Kept& Entry(cairo_t* g, const String& utf8, const Font& font, PangoContext*& context);
    // What of a target a context follows: the transformation (less the translation, which
    // Pango leaves out) and the surface's font options.
    struct Target {
        double xx = 0, yx = 0, xy = 0, yy = 0;
        cairo_font_options_t* options = nullptr;
    };
    // The context of the anti-aliasing, made to follow g. Pango counts every update as a change
    // and a layout lays out again after one, so the context is updated only when g differs.
    PangoContext* Context(cairo_t* g, bool aliased);

    PangoContext* contexts[2] = {nullptr, nullptr};   // anti-aliased, aliased
    Target targets[2];                                // what each context follows now
    KeptByKey<Kept> kept{kCapacity};
    int made = 0, relaid = 0, shaped = 0;   // entries made, made again, lines drawn from their runs
};

}  // namespace kit
