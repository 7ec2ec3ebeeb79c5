/*
 * Builds paths and paints them through Cairo in the context's current user space, so the caller's
 * scaling decides the pixel size. RoundRect only lays down a path for the caller to fill,
 * FillVertical paints whatever path is current, and Disc and Glyph leave their colour behind as
 * the context's source.
 */
#include "Paint.h"

#include <cmath>
#include <cstdlib>

namespace demoart {

bool ParseColour(const std::string& hex, Colour& out) {
    // Checked before strtol, which would accept a sign or "0x" and stop quietly at a bad
    // character.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    long v = std::strtol(hex.c_str(), nullptr, 16);
    // "2e9d4f" splits into 46, 157 and 79, giving about 0.18, 0.62 and 0.31.
    out = {double((v >> 16) & 0xff) / 255, double((v >> 8) & 0xff) / 255, double(v & 0xff) / 255};
    return true;
}

Colour Mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Set(cairo_t* cr, const Colour& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, the first arc would be joined by a line to any current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Disc(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Set(cr, c);
    cairo_fill(cr);
}

void FillVertical(cairo_t* cr, const Colour& top, const Colour& bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this drops the one from creation.
    cairo_pattern_destroy(p);
}

void Glyph(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Colour& c) {
    cairo_select_font_face(cr, "WenQuanYi Zen Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Bearings run from the text origin to the ink. With cx 50, width 40 and x_bearing 3, the
    // origin is 27 and the ink spans 30 to 70.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    Set(cr, c);
    cairo_show_text(cr, text.c_str());
}

}  // namespace demoart
