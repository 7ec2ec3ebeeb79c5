/*
 * Paints a portrait in layers from back to front, each covering part of the one before.
 * DrawPortrait fixes that order: background, hair behind the head, neck and shirt, face, then the
 * front hair or cap. The layers share the context's path, and each fill or stroke empties it for
 * the next.
 */
#include "Portraits.h"

#include <cmath>

namespace demoart {
namespace {

void Oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The finished path keeps its shape after the restore, while the uneven scale no longer
    // affects later drawing.
    cairo_restore(cr);
}

void HairBehind(cairo_t* cr, const Looks& l) {
    if (l.hairstyle == "long") {
        RoundRect(cr, 26, 30, 48, 52, 18);
        Set(cr, l.hair);
        cairo_fill(cr);
    } else if (l.hairstyle == "bun") {
        Disc(cr, 50, 18, 11, l.hair);
    }
}

void HairOnTop(cairo_t* cr, const Looks& l) {
    Set(cr, l.hair);
    if (l.hairstyle == "cap") {
        // With y growing downwards, pi to 2 pi is the upper half: a dome from x 27 to 73.
        cairo_arc(cr, 50, 40, 23, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The brim reaches x 80, past the dome's right edge.
        RoundRect(cr, 48, 35, 32, 7, 3);
        cairo_fill(cr);
        return;
    }
    // Every style but "cap" shares this fringe; "long" and "bun" differ only in HairBehind.
    cairo_move_to(cr, 27, 46);
    cairo_curve_to(cr, 24, 22, 42, 16, 52, 17);
    cairo_curve_to(cr, 68, 18, 78, 28, 73, 46);
    cairo_curve_to(cr, 64, 38, 50, 34, 40, 32);
    cairo_curve_to(cr, 36, 38, 32, 42, 27, 46);
    cairo_fill(cr);
}

void Face(cairo_t* cr, const Looks& l) {
    Oval(cr, 50, 46, 20, 23);
    Set(cr, l.skin);
    cairo_fill(cr);
    const Colour dark{0.2, 0.16, 0.14};
    Disc(cr, 42, 48, 2.6, dark);
    Disc(cr, 58, 48, 2.6, dark);
    Disc(cr, 38, 56, 3.5, Mix(l.skin, {0.95, 0.45, 0.45}, 0.45));
    Disc(cr, 62, 56, 3.5, Mix(l.skin, {0.95, 0.45, 0.45}, 0.45));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // These angles pass through the lowest point of the circle, so the arc curves as a smile.
    cairo_arc(cr, 50, 55, 7, M_PI * 0.2, M_PI * 0.8);
    Set(cr, dark);
    cairo_stroke(cr);
}

void Body(cairo_t* cr, const Looks& l) {
    // The neck spans y 62 to 76; the shirt covers its foot and the face its top.
    RoundRect(cr, 44, 62, 12, 14, 4);
    Set(cr, Mix(l.skin, {0, 0, 0}, 0.12));
    cairo_fill(cr);
    cairo_move_to(cr, 14, 100);
    cairo_curve_to(cr, 16, 80, 30, 72, 50, 72);
    cairo_curve_to(cr, 70, 72, 84, 80, 86, 100);
    cairo_close_path(cr);
    Set(cr, l.shirt);
    cairo_fill(cr);
}

}  // namespace

bool IsHairstyle(const std::string& style) {
    // Keep in step with the styles tested above; an unlisted one would be drawn like "short".
    return style == "short" || style == "long" || style == "bun" || style == "cap";
}

void DrawPortrait(cairo_t* cr, const Looks& looks) {
    cairo_rectangle(cr, 0, 0, 100, 100);
    FillVertical(cr, Mix(looks.background, {1, 1, 1}, 0.35), looks.background, 0, 100);
    HairBehind(cr, looks);
    Body(cr, looks);
    Face(cr, looks);
    HairOnTop(cr, looks);
}

}  // namespace demoart
