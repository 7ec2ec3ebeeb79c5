/*
 * Draws shapes into an off-screen Cairo surface and gives out the finished pixels. The path
 * methods add to the context's current path, and the fill and stroke methods use it up, so a shape
 * that is both filled and outlined needs its path built twice. A path left over from earlier
 * drawing joins the next shape. CutCorners and Pixels work on the surface's bytes, so they flush
 * pending drawing first.
 */
#include "Canvas.h"
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace art {

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside that range overshoot.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    Rgb c = a;
    c.r = a.r + (b.r - a.r) * t;
    c.g = a.g + (b.g - a.g) * t;
    c.b = a.b + (b.b - a.b) * t;
    c.a = a.a + (b.a - a.a) * t;
    return c;
}

Rgb Lighter(const Rgb& c, double t) { return Mix(c, Rgb(255, 255, 255, c.a), t); }
Rgb Darker(const Rgb& c, double t) { return Mix(c, Rgb(0, 0, 0, c.a), t); }

namespace {
void SetColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
}  // namespace

Canvas::Canvas(int w_, int h_) : w(w_), h(h_) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Canvas::Slice(int left, int top, int right, int bottom) {
    // On a 12 x 12 picture, margins of 3 give hot {3, 3} and second {8, 8}: the centre is pixels 3
    // to 8, both included.
    hot = {left, top};
    second = {w - right - 1, h - bottom - 1};
}

void Canvas::RoundRect(double x, double y, double cw, double ch, double r) {
    // Limits the radius to half the shorter side, so the corner arcs cannot overlap: 10 x 6 with
    // radius 5 is drawn with 3.
    r = std::min(r, std::min(cw, ch) / 2);
    cairo_new_sub_path(cr);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, cw, ch);
        return;
    }
    cairo_arc(cr, x + cw - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + cw - r, y + ch - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + ch - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The radius is not limited here; callers must keep it within the height and half the width.
void Canvas::TopRoundRect(double x, double y, double cw, double ch, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + ch);
    cairo_line_to(cr, x, y + r);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_arc(cr, x + cw - r, y + r, r, -M_PI / 2, 0);
    cairo_line_to(cr, x + cw, y + ch);
    cairo_close_path(cr);
}

void Canvas::Fill(const Rgb& c) {
    SetColor(cr, c);
    cairo_fill(cr);
}

void Canvas::FillVGradient(const Rgb& top, const Rgb& bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases just the one created
    // above.
    cairo_pattern_destroy(p);
}

void Canvas::FillHGradient(const Rgb& left, const Rgb& right, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, left.a);
    cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, right.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Canvas::Stroke(const Rgb& c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Canvas::Outline(double x, double y, double cw, double ch, double r, const Rgb& c) {
    // Half a pixel inwards centres the stroke on pixel middles: at x = 0 and width 12 it covers
    // columns 0 and 11 exactly, instead of smearing over two columns each.
    RoundRect(x + 0.5, y + 0.5, cw - 1, ch - 1, r);
    Stroke(c, 1);
}

void Canvas::Rect(double x, double y, double cw, double ch, const Rgb& c) {
    cairo_rectangle(cr, x, y, cw, ch);
    Fill(c);
}

void Canvas::HLine(double x0, double x1, int y, const Rgb& c) { Rect(x0, y, x1 - x0, 1, c); }
void Canvas::VLine(int x, double y0, double y1, const Rgb& c) { Rect(x, y0, 1, y1 - y0, c); }

void Canvas::Circle(double cx, double cy, double r, const Rgb& c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Fill(c);
}

void Canvas::Ring(double cx, double cy, double r, double width, const Rgb& c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Stroke(c, width);
}

void Canvas::CutCorners(int r) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // dx and dy count pixels into a corner zone and are 0 between them, so straight edges
            // stay. With r = 6, pixel (1, 1) gives 4.5² + 4.5² = 40.5 > 36 and is cleared; (2, 1)
            // gives 32.5 and stays.
            int dx = x < r ? r - x : x >= w - r ? x - (w - r - 1) : 0;
            int dy = y < r ? r - y : y >= h - r ? y - (h - r - 1) : 0;
            if (dx && dy && (dx - 0.5) * (dx - 0.5) + (dy - 0.5) * (dy - 0.5) > r * r)
                std::memset(data + y * stride + x * 4, 0, 4);
        }
    }
    cairo_surface_mark_dirty(surface);
}

std::vector<std::uint8_t> Canvas::Pixels() const {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> out(size_t(w) * h * 4);
    // Copied row by row because Cairo's stride may be wider than w * 4 bytes.
    for (int y = 0; y < h; ++y) std::memcpy(out.data() + size_t(y) * w * 4, data + y * stride, size_t(w) * 4);
    return out;
}

// Paints this picture onto target with its top-left corner at (x, y); no file is written.
void Canvas::Save(cairo_t* target, double x, double y) const {
    cairo_surface_flush(surface);
    cairo_set_source_surface(target, surface, x, y);
    cairo_paint(target);
}

}  // namespace art
