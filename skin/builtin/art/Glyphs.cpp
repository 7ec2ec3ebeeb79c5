/*
 * Draws the skin's icons and its spinner as cairo vector paths. DrawGlyph sets up a Pen that moves
 * the origin to the glyph's centre and scales the 16-unit grid to the wanted size; the switch then
 * issues that glyph's strokes and fills in grid units. The path builds up in the cairo context
 * until a stroke or fill paints and clears it, so shapes that only add to it need a painting call
 * after them. DrawSpinner works in pixels, without a Pen.
 */
#include "Glyphs.h"
#include <cairo.h>
#include <algorithm>
#include <cmath>

namespace art {

namespace {

// A glyph drawing on the 16-unit grid centred at 0.
class Pen {
public:
    // Saves the cairo state that the destructor restores, so a glyph's scale, caps and colour
    // don't leak into later drawing. size must be above zero, since the scale is size / 16.
    Pen(Canvas& cv, double cx, double cy, double size, const Rgb& c, double lw)
        : cr(cv.Cr()), c(c), unit(size / 16.0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, unit, unit);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Line widths scale along with the grid, so lw pixels are turned into grid units: with
        // size 32 and lw 2, unit is 2 and width 1, which strokes 2 pixels wide.
        width = lw / unit;
    }
    ~Pen() { cairo_restore(cr); }

    void Line(double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        Stroke();
    }
    // Adds lines through x, y pairs without painting them. The first pair is read unchecked, so
    // the list needs at least two numbers; an odd last number is ignored.
    void Poly(std::initializer_list<double> xy, bool closed = false) {
        auto it = xy.begin();
        cairo_move_to(cr, it[0], it[1]);
        for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, it[i], it[i + 1]);
        if (closed) cairo_close_path(cr);
    }
    void StrokePoly(std::initializer_list<double> xy, bool closed = false) {
        Poly(xy, closed);
        Stroke();
    }
    void FillPoly(std::initializer_list<double> xy) {
        Poly(xy, true);
        Fill();
    }
    // Adds a box given by two corners, to be painted by the caller. With r above zero, cairo joins
    // the corner arcs with straight lines, which form the sides; r should stay within half the
    // shorter side.
    void Box(double x0, double y0, double x1, double y1, double r = 0) {
        cairo_new_sub_path(cr);
        if (r <= 0) {
            cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
            return;
        }
        cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
        cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    // Takes degrees, which run clockwise from the right as y grows downwards. The new sub-path
    // keeps cairo_arc from drawing a line from the current point to the arc's start.
    void Arc(double x, double y, double r, double a0, double a1) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, a0 * M_PI / 180, a1 * M_PI / 180);
    }
    void Disk(double x, double y, double r) {
        Arc(x, y, r, 0, 360);
        Fill();
    }
    // w is in grid units, and 0 means the pen's own width. cairo_stroke clears the path, so a
    // shape that is also filled needs cairo_stroke_preserve instead.
    void Stroke(double w = 0) {
        Source();
        cairo_set_line_width(cr, w > 0 ? w : width);
        cairo_stroke(cr);
    }
    void Fill() {
        Source();
        cairo_fill(cr);
    }
    void Ink(const Rgb& ink) { c = ink; }
    const Rgb& Ink() const { return c; }
    double Width() const { return width; }
    cairo_t* Cr() const { return cr; }

private:
    void Source() { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
    cairo_t* cr;
    Rgb c;
    double unit;
    double width;
};

// The marks on the filled Info, Warn and Error shapes stay white whatever colour the caller
// passes.
const Rgb kMarkInk(255, 255, 255);

void Speaker(Pen& p) {
    p.FillPoly({-7, -2.5, -3.5, -2.5, 0.5, -6.5, 0.5, 6.5, -3.5, 2.5, -7, 2.5});
}

// s scales the figure around (x, y) but not its line, so a smaller one keeps the same stroke
// weight. At s = 1 the head ends at y - 0.4 and the shoulders peak at y + 1.
void Person(Pen& p, double x, double y, double s) {
    p.Arc(x, y - 3.2 * s, 2.8 * s, 0, 360);
    p.Stroke();
    p.Arc(x, y + 7 * s, 6 * s, 200, 340);
    p.Stroke();
}

}  // namespace

// The Pen's destructor restores the cairo state after whichever case ran. There is no default: a
// new G value draws nothing until it gets a case.
void DrawGlyph(Canvas& cv, G g, double cx, double cy, double size, const Rgb& c, double lw) {
    Pen p(cv, cx, cy, size, c, lw);
    switch (g) {
    case G::Close:
        p.Line(-4.5, -4.5, 4.5, 4.5);
        p.Line(4.5, -4.5, -4.5, 4.5);
        break;
    case G::Max:
        p.Box(-5.5, -4.5, 5.5, 5);
        p.Stroke();
        p.Line(-5.5, -3.8, 5.5, -3.8);
        break;
    case G::Min: p.Line(-5, 4, 5, 4); break;
    case G::Restore:
        // The rear window is an open line that starts and ends on the front window's edges, so no
        // hidden part shows through the unfilled front box.
        p.StrokePoly({-2.5, -2.5, -2.5, -5.5, 5.5, -5.5, 5.5, 2, 2.5, 2});
        p.Box(-5.5, -2.5, 2.5, 5.5);
        p.Stroke();
        break;
    case G::Menu:
        p.Line(-5.5, -4.5, 5.5, -4.5);
        p.Line(-5.5, 0, 5.5, 0);
        p.Line(-5.5, 4.5, 5.5, 4.5);
        break;
    case G::Plus:
        p.Line(-5, 0, 5, 0);
        p.Line(0, -5, 0, 5);
        break;
    case G::Minus: p.Line(-5, 0, 5, 0); break;
    case G::Check: p.StrokePoly({-5.5, 0, -1.8, 4, 5.5, -4.5}); break;
    case G::CheckBold: p.StrokePoly({-6, 0.5, -2, 4.5, 6, -4.5}); break;
    case G::ChevronUp: p.StrokePoly({-5, 2.5, 0, -2.5, 5, 2.5}); break;
    case G::ChevronDown: p.StrokePoly({-5, -2.5, 0, 2.5, 5, -2.5}); break;
    case G::ChevronLeft: p.StrokePoly({2.5, -5, -2.5, 0, 2.5, 5}); break;
    case G::ChevronRight: p.StrokePoly({-2.5, -5, 2.5, 0, -2.5, 5}); break;
    case G::DoubleUp:
        p.StrokePoly({-5, -0.5, 0, -5, 5, -0.5});
        p.StrokePoly({-5, 5, 0, 0.5, 5, 5});
        break;
    case G::TriUp: p.FillPoly({0, -3.5, 5, 2.5, -5, 2.5}); break;
    case G::TriDown: p.FillPoly({0, 3.5, 5, -2.5, -5, -2.5}); break;
    case G::TriLeft: p.FillPoly({-3.5, 0, 2.5, -5, 2.5, 5}); break;
    case G::TriRight: p.FillPoly({3.5, 0, -2.5, -5, -2.5, 5}); break;
    case G::Home:
        p.StrokePoly({-7, -0.5, 0, -6.5, 7, -0.5});
        p.StrokePoly({-4.5, -2, -4.5, 6, 4.5, 6, 4.5, -2});
        p.StrokePoly({-1.5, 6, -1.5, 2, 1.5, 2, 1.5, 6});
        break;
    case G::Back:
        p.Line(-5.5, 0, 6, 0);
        p.StrokePoly({-1, -5, -6, 0, -1, 5});
        break;
    case G::Forward:
        p.Line(5.5, 0, -6, 0);
        p.StrokePoly({1, -5, 6, 0, 1, 5});
        break;
    case G::Reload: {
        // A clockwise arc with its head at the end.
        p.Arc(0, 0, 5.5, 50, 320);
        p.Stroke();
        // (ex, ey) is the arc's end, t the unit vector along the clockwise direction there, n the
        // one pointing outwards. The tip lies 3.2 ahead along t, the base 0.6 behind and 3 to each
        // side: the end is about (4.2, -3.5), the tip (6.3, -1.1).
        double a = 320 * M_PI / 180, ex = 5.5 * std::cos(a), ey = 5.5 * std::sin(a);
        double tx = -std::sin(a), ty = std::cos(a), nx = std::cos(a), ny = std::sin(a);
        p.FillPoly({ex + tx * 3.2, ey + ty * 3.2, ex - tx * 0.6 + nx * 3, ey - ty * 0.6 + ny * 3, ex - tx * 0.6 - nx * 3,
                    ey - ty * 0.6 - ny * 3});
        break;
    }
    case G::Fit:
        p.StrokePoly({-6.5, -2.5, -6.5, -6.5, -2.5, -6.5});
        p.StrokePoly({2.5, -6.5, 6.5, -6.5, 6.5, -2.5});
        p.StrokePoly({6.5, 2.5, 6.5, 6.5, 2.5, 6.5});
        p.StrokePoly({-2.5, 6.5, -6.5, 6.5, -6.5, 2.5});
        p.Box(-2.5, -2.5, 2.5, 2.5, 0.8);
        p.Stroke();
        break;
    case G::PopOut:
        p.StrokePoly({0, -6, -6.5, -6, -6.5, 6.5, 6, 6.5, 6, 0});
        p.Line(-1, 1.5, 6.5, -6);
        p.StrokePoly({1.5, -6.5, 6.5, -6.5, 6.5, -1.5});
        break;
    case G::PopIn:
        p.StrokePoly({0, -6, -6.5, -6, -6.5, 6.5, 6, 6.5, 6, 0});
        p.Line(6.5, -6.5, -0.5, 0.5);
        p.StrokePoly({-0.5, -4.5, -0.5, 0.5, 4.5, 0.5});
        break;
    case G::SoundOn:
        Speaker(p);
        p.Arc(0.5, 0, 3.5, -50, 50);
        p.Stroke();
        p.Arc(0.5, 0, 6.5, -50, 50);
        p.Stroke();
        break;
    case G::SoundOff:
        Speaker(p);
        p.Line(3, -3, 7.5, 3);
        p.Line(7.5, -3, 3, 3);
        break;
    case G::Clock:
        p.Arc(0, 0, 6.5, 0, 360);
        p.Stroke();
        p.StrokePoly({0, -4, 0, 0, 3, 2});
        break;
    case G::Wrench:
        // A handle and an open ring head whose mouth faces away from it.
        p.Line(-5.8, 5.8, 0.6, -0.6);
        p.Stroke(p.Width() * 1.6);
        p.Arc(3, -3, 3.3, 0, 270);
        p.Stroke(p.Width() * 1.5);
        break;
    case G::Shortcut:
        p.Box(-6.5, -6.5, 6.5, 6.5, 2);
        p.Stroke();
        cairo_move_to(p.Cr(), -3, 3.5);
        cairo_curve_to(p.Cr(), -3, -1, 0, -2.5, 3.5, -2.5);
        p.Stroke();
        p.StrokePoly({1, -5, 3.5, -2.5, 1, 0});
        break;
    case G::Search:
        p.Arc(-1.5, -1.5, 4.5, 0, 360);
        p.Stroke();
        p.Line(2, 2, 6, 6);
        break;
    case G::User: Person(p, 0, 0, 1); break;
    case G::Users:
        Person(p, -2.2, 0.3, 0.85);
        p.Arc(4, -3.2, 2.4, -110, 110);
        p.Stroke();
        p.Arc(4, 6.5, 5, 250, 330);
        p.Stroke();
        break;
    case G::AddUser:
        Person(p, -2.5, 0.3, 0.85);
        p.Line(3.5, -2.5, 7.5, -2.5);
        p.Line(5.5, -4.5, 5.5, -0.5);
        break;
    case G::Gear:
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            // Flat caps give the teeth square ends at radius 7. They start at radius 4, inside the
            // ring's centre line at 4.5, so teeth and ring join without a gap.
            cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_BUTT);
            p.Line(std::cos(a) * 4, std::sin(a) * 4, std::cos(a) * 7, std::sin(a) * 7);
        }
        cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_ROUND);
        p.Arc(0, 0, 4.5, 0, 360);
        p.Stroke(p.Width() * 1.2);
        p.Arc(0, 0, 1.6, 0, 360);
        p.Stroke();
        break;
    case G::Help:
        p.Arc(0, 0, 7, 0, 360);
        p.Stroke();
        // The hook ends at 400 degrees, 40 past a full turn, near (1.9, -0.4). The line to (0, 2)
        // continues the same path, so one stroke draws both.
        p.Arc(0, -2, 2.5, 190, 400);
        cairo_line_to(p.Cr(), 0, 2);
        p.Stroke();
        p.Disk(0, 4.6, 0.9);
        break;
    case G::Bubble:
        p.Box(-6.5, -5.5, 6.5, 3, 2.5);
        p.Stroke();
        p.StrokePoly({-3, 3, -4.5, 6.5, 0.5, 3});
        break;
    case G::Shield:
        cairo_move_to(p.Cr(), 0, -7);
        cairo_line_to(p.Cr(), 6, -4.5);
        cairo_curve_to(p.Cr(), 6, 1, 4, 4.5, 0, 7);
        cairo_curve_to(p.Cr(), -4, 4.5, -6, 1, -6, -4.5);
        cairo_close_path(p.Cr());
        p.Stroke();
        break;
    case G::Eye:
        cairo_move_to(p.Cr(), -7, 0);
        cairo_curve_to(p.Cr(), -3, -6, 3, -6, 7, 0);
        cairo_curve_to(p.Cr(), 3, 6, -3, 6, -7, 0);
        p.Stroke();
        p.Disk(0, 0, 2);
        // The slash crosses the whole eye, so this glyph shows a struck-out eye although its name
        // is just Eye.
        p.Line(-6, 6, 6, -6);
        break;
    case G::Flame:
        cairo_move_to(p.Cr(), 0, 7);
        cairo_curve_to(p.Cr(), -6, 7, -6, 0, -3, -3);
        cairo_curve_to(p.Cr(), -2, 0, -1, 0, -0.5, 0);
        cairo_curve_to(p.Cr(), -2, -4, 0, -6, 1, -7.5);
        cairo_curve_to(p.Cr(), 2, -3, 6, -1, 5, 3);
        cairo_curve_to(p.Cr(), 4.5, 5.5, 3, 7, 0, 7);
        cairo_close_path(p.Cr());
        p.Fill();
        break;
    case G::Pencil:
        p.StrokePoly({-6, 6, -5, 2, 3.5, -6.5, 6.5, -3.5, -2, 5, -6, 6}, true);
        p.Line(1.5, -4.5, 4.5, -1.5);
        break;
    case G::Pad:
        p.Box(-7.5, -4, 7.5, 4.5, 3.8);
        p.Stroke();
        p.Line(-5.5, 0.2, -1.5, 0.2);
        p.Line(-3.5, -1.8, -3.5, 2.2);
        p.Disk(2.8, -0.8, 1.1);
        p.Disk(5, 1.4, 1.1);
        break;
    case G::Card:
        p.Box(-7, -5.5, 7, 5.5, 1.5);
        p.Stroke();
        p.Disk(-3, -1.2, 1.8);
        p.Arc(-3, 4.5, 3, 200, 340);
        p.Stroke();
        p.Line(1.5, -1.5, 4.5, -1.5);
        p.Line(1.5, 1.5, 4.5, 1.5);
        break;
    case G::Desktop:
        p.Box(-7, -6, 7, 3.5, 1);
        p.Stroke();
        p.Line(0, 3.5, 0, 6.5);
        p.Line(-3.5, 6.5, 3.5, 6.5);
        break;
    case G::Info: {
        p.Disk(0, 0, 7.5);
        // A copy, not a reference: Ink() returns the pen's own colour, which the next call
        // overwrites.
        Rgb ink = p.Ink();
        p.Ink(kMarkInk);
        p.Disk(0, -3.6, 1.1);
        p.Line(0, -0.6, 0, 4.4);
        p.Ink(ink);
        break;
    }
    case G::Warn: {
        // Stroking the outline 2.2 units wide with round joins, then filling the preserved path,
        // rounds the triangle's corners and widens it by 1.1 on each side: the lower edge reaches
        // 6.2 + 1.1 = 7.3.
        p.Poly({0, -6.8, 7.4, 6.2, -7.4, 6.2}, true);
        cairo_set_line_width(p.Cr(), 2.2);
        cairo_set_source_rgba(p.Cr(), p.Ink().r, p.Ink().g, p.Ink().b, p.Ink().a);
        cairo_stroke_preserve(p.Cr());
        p.Fill();
        Rgb ink = p.Ink();
        p.Ink(kMarkInk);
        p.Line(0, -2.5, 0, 1.8);
        p.Disk(0, 4.2, 1.0);
        p.Ink(ink);
        break;
    }
    case G::Error: {
        p.Disk(0, 0, 7.5);
        Rgb ink = p.Ink();
        p.Ink(kMarkInk);
        p.Line(-3, -3, 3, 3);
        p.Line(3, -3, -3, 3);
        p.Ink(ink);
        break;
    }
    case G::BrokenImage:
        p.StrokePoly({-1, -6, -7, -6, -7, 6, 0, 6});
        p.StrokePoly({1, -6, 7, -6, 7, 6, 3, 6});
        p.StrokePoly({1, -6, -1, -2, 1.5, 1, -0.5, 6});
        p.StrokePoly({-6, 4, -3.5, 0.5, -2, 3});
        p.Disk(4, -3, 1.2);
        break;
    case G::Logo: {
        // A four-pointed star in a tilted orbit: the lobby's emblem. The orbit passes behind
        // the star and in front of its lower half.
        auto orbit = [&p](double a0, double a1) {
            // A circle of radius 7.8 is tilted and flattened to 0.36 of its height. Restoring the
            // matrix before the stroke keeps the path but not the flattening, so the line has an
            // even width.
            cairo_save(p.Cr());
            cairo_rotate(p.Cr(), -0.45);
            cairo_scale(p.Cr(), 1, 0.36);
            p.Arc(0, 0, 7.8, a0, a1);
            cairo_restore(p.Cr());
            p.Stroke();
        };
        auto star = [&p] {
            cairo_move_to(p.Cr(), 0, -7.5);
            cairo_curve_to(p.Cr(), 0.5, -1.8, 1.8, -0.5, 6.5, 0);
            cairo_curve_to(p.Cr(), 1.8, 0.5, 0.5, 1.8, 0, 7.5);
            cairo_curve_to(p.Cr(), -0.5, 1.8, -1.8, 0.5, -6.5, 0);
            cairo_curve_to(p.Cr(), -1.8, -0.5, -0.5, -1.8, 0, -7.5);
            cairo_close_path(p.Cr());
        };
        cairo_push_group(p.Cr());   // the gap around the star cuts only the emblem itself
        orbit(180, 360);
        star();
        cairo_save(p.Cr());
        // Clearing a band 2.2 line widths wide along the star's outline cuts the rear half of the
        // orbit away from it. The fill paints over the band's inner half, which leaves a gap of
        // 1.1 widths. The restore brings back the normal operator, while the path stays for Fill.
        cairo_set_operator(p.Cr(), CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(p.Cr(), p.Width() * 2.2);
        cairo_stroke_preserve(p.Cr());
        cairo_restore(p.Cr());
        p.Fill();
        orbit(0, 180);
        cairo_pop_group_to_source(p.Cr());
        cairo_paint(p.Cr());
        break;
    }
    case G::Dots:
        p.Disk(-4.5, 0, 1.4);
        p.Disk(0, 0, 1.4);
        p.Disk(4.5, 0, 1.4);
        break;
    case G::Feed:
        p.Disk(-4.5, 4.5, 1.6);
        p.Arc(-6, 6, 6.5, 270, 360);
        p.Stroke();
        p.Arc(-6, 6, 11, 270, 360);
        p.Stroke();
        break;
    }
}

// Spoke 0 points up and i counts clockwise. Each spoke behind step loses another 0.075 of the
// alpha, down to 0.175 at age 11, so a rising step looks like clockwise rotation. step may run
// past 11 (14 lights spoke 2) but not below -1, where ages turn negative.
void DrawSpinner(Canvas& cv, double cx, double cy, double r, int step, const Rgb& c) {
    cairo_t* cr = cv.Cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, r / 4.5));
    for (int i = 0; i < 12; ++i) {
        int age = (step - i + 12) % 12;   // 0: the spoke at step
        double a = i * M_PI / 6 - M_PI / 2;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * (1.0 - age * 0.075));
        cairo_move_to(cr, std::cos(a) * r * 0.5, std::sin(a) * r * 0.5);
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace art
