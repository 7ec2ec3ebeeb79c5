#include "Motifs.h"

#include <cmath>
#include <map>
#include <string_view>

namespace demoart {
namespace {

using Draw = void (*)(cairo_t*, const Colour&, const Colour&);

void Polygon(cairo_t* cr, const double* xy, int points) {
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 1; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int tips) {
    for (int i = 0; i < 2 * tips; ++i) {
        double r = i % 2 ? inner : outer, a = -M_PI / 2 + i * M_PI / tips;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Star(cairo_t* cr, const Colour& ink, const Colour& accent) {
    StarPath(cr, 50, 53, 36, 15, 5);
    Set(cr, ink);
    cairo_fill(cr);
    Disc(cr, 50, 53, 7, accent);
}

void Snake(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_set_line_width(cr, 13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 22, 74);
    cairo_curve_to(cr, 40, 90, 56, 60, 44, 50);
    cairo_curve_to(cr, 32, 40, 42, 18, 64, 26);
    Set(cr, ink);
    cairo_stroke(cr);
    Disc(cr, 70, 28, 11, ink);
    Disc(cr, 73, 25, 3, accent);
}

void Bricks(cairo_t* cr, const Colour& ink, const Colour& accent) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            RoundRect(cr, 17 + col * 23 + (row % 2) * 6, 18 + row * 15, 19, 11, 2);
            Set(cr, row == 1 && col == 1 ? accent : ink);
            cairo_fill(cr);
        }
    RoundRect(cr, 30, 80, 40, 8, 4);
    Set(cr, ink);
    cairo_fill(cr);
    Disc(cr, 56, 68, 6, accent);
}

void Mine(cairo_t* cr, const Colour& ink, const Colour& accent) {
    Set(cr, ink);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, 50 + 34 * std::cos(a), 52 + 34 * std::sin(a));
        cairo_line_to(cr, 50 - 34 * std::cos(a), 52 - 34 * std::sin(a));
    }
    cairo_stroke(cr);
    Disc(cr, 50, 52, 24, ink);
    Disc(cr, 42, 44, 7, accent);
}

void Flame(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_move_to(cr, 50, 12);
    cairo_curve_to(cr, 62, 34, 82, 44, 76, 66);
    cairo_curve_to(cr, 72, 84, 58, 90, 50, 90);
    cairo_curve_to(cr, 36, 90, 22, 80, 24, 62);
    cairo_curve_to(cr, 26, 46, 40, 40, 50, 12);
    Set(cr, ink);
    cairo_fill(cr);
    cairo_move_to(cr, 50, 48);
    cairo_curve_to(cr, 58, 60, 66, 66, 60, 78);
    cairo_curve_to(cr, 56, 86, 44, 86, 40, 78);
    cairo_curve_to(cr, 36, 68, 44, 62, 50, 48);
    Set(cr, accent);
    cairo_fill(cr);
}

void Blade(cairo_t* cr, double angle, const Colour& ink, const Colour& accent) {
    cairo_save(cr);
    cairo_translate(cr, 50, 52);
    cairo_rotate(cr, angle);
    const double blade[] = {-5, 22, -5, -30, 0, -40, 5, -30, 5, 22};
    Polygon(cr, blade, 5);
    Set(cr, ink);
    cairo_fill(cr);
    RoundRect(cr, -15, 20, 30, 7, 3);
    Set(cr, accent);
    cairo_fill(cr);
    RoundRect(cr, -4, 26, 8, 14, 3);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Sword(cairo_t* cr, const Colour& ink, const Colour& accent) { Blade(cr, M_PI / 4, ink, accent); }

void Swords(cairo_t* cr, const Colour& ink, const Colour& accent) {
    Blade(cr, M_PI / 4, ink, accent);
    Blade(cr, -M_PI / 4, ink, accent);
}

void Leaf(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_move_to(cr, 24, 80);
    cairo_curve_to(cr, 18, 40, 46, 18, 82, 18);
    cairo_curve_to(cr, 84, 56, 62, 84, 24, 80);
    Set(cr, ink);
    cairo_fill(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 22, 84);
    cairo_curve_to(cr, 40, 62, 56, 44, 72, 30);
    Set(cr, accent);
    cairo_stroke(cr);
}

void Anchor(cairo_t* cr, const Colour& ink, const Colour& accent) {
    Set(cr, ink);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 50, 30);
    cairo_line_to(cr, 50, 84);
    cairo_move_to(cr, 34, 42);
    cairo_line_to(cr, 66, 42);
    cairo_stroke(cr);
    cairo_arc_negative(cr, 50, 56, 30, M_PI * 0.95, M_PI * 0.05);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 22, 9, 0, 2 * M_PI);
    cairo_set_line_width(cr, 6);
    Set(cr, accent);
    cairo_stroke(cr);
}

void Stones(cairo_t* cr, const Colour& ink, const Colour& accent) {
    Set(cr, ink, 0.5);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 20 + i * 20, 16);
        cairo_line_to(cr, 20 + i * 20, 84);
        cairo_move_to(cr, 16, 20 + i * 20);
        cairo_line_to(cr, 84, 20 + i * 20);
    }
    cairo_stroke(cr);
    Disc(cr, 40, 40, 15, {0.1, 0.1, 0.12});
    Disc(cr, 60, 60, 15, {0.97, 0.97, 0.95});
    Disc(cr, 60, 40, 9, accent);
}

void Spade(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_move_to(cr, 50, 14);
    cairo_curve_to(cr, 64, 34, 86, 44, 80, 62);
    cairo_curve_to(cr, 76, 74, 60, 76, 52, 64);
    cairo_line_to(cr, 60, 86);
    cairo_line_to(cr, 40, 86);
    cairo_line_to(cr, 48, 64);
    cairo_curve_to(cr, 40, 76, 24, 74, 20, 62);
    cairo_curve_to(cr, 14, 44, 36, 34, 50, 14);
    Set(cr, ink);
    cairo_fill(cr);
    Disc(cr, 50, 50, 5, accent);
}

void Bubbles(cairo_t* cr, const Colour& ink, const Colour& accent) {
    const double b[][3] = {{38, 58, 22}, {68, 36, 15}, {70, 72, 11}, {30, 26, 9}};
    for (const auto& c : b) {
        Disc(cr, c[0], c[1], c[2], ink);
        Disc(cr, c[0] - c[2] * 0.35, c[1] - c[2] * 0.35, c[2] * 0.3, accent);
    }
}

void Grid(cairo_t* cr, const Colour& ink, const Colour& accent) {
    for (int i = 0; i < 9; ++i) {
        RoundRect(cr, 18 + (i % 3) * 22, 18 + (i / 3) * 22, 19, 19, 3);
        Set(cr, i == 4 || i == 0 || i == 8 ? accent : ink);
        cairo_fill(cr);
    }
}

void Cherry(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 34, 62);
    cairo_curve_to(cr, 40, 40, 52, 26, 66, 18);
    cairo_move_to(cr, 66, 66);
    cairo_curve_to(cr, 64, 44, 64, 30, 66, 18);
    Set(cr, accent);
    cairo_stroke(cr);
    Disc(cr, 32, 68, 17, ink);
    Disc(cr, 66, 70, 17, ink);
    Disc(cr, 27, 63, 4, {1, 1, 1});
    Disc(cr, 61, 65, 4, {1, 1, 1});
}

void Flag(cairo_t* cr, const Colour& ink, const Colour& accent) {
    RoundRect(cr, 20, 14, 7, 74, 3);
    Set(cr, accent);
    cairo_fill(cr);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            cairo_rectangle(cr, 27 + col * 11, 18 + row * 10 + (col % 2) * 1.5, 11, 10);
            Set(cr, (row + col) % 2 ? accent : ink);
            cairo_fill(cr);
        }
}

void Rocket(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, M_PI / 4);
    cairo_move_to(cr, 0, -40);
    cairo_curve_to(cr, 16, -26, 14, 10, 11, 22);
    cairo_line_to(cr, -11, 22);
    cairo_curve_to(cr, -14, 10, -16, -26, 0, -40);
    Set(cr, ink);
    cairo_fill(cr);
    const double fins[] = {-11, 6, -22, 26, -9, 22, 9, 22, 22, 26, 11, 6};
    Polygon(cr, fins, 3);
    Polygon(cr, fins + 6, 3);
    Set(cr, accent);
    cairo_fill(cr);
    Disc(cr, 0, -12, 6, accent);
    const double fire[] = {-7, 24, 0, 40, 7, 24};
    Polygon(cr, fire, 3);
    Set(cr, {1, 0.75, 0.2});
    cairo_fill(cr);
    cairo_restore(cr);
}

void Shuriken(cairo_t* cr, const Colour& ink, const Colour& accent) {
    StarPath(cr, 50, 50, 40, 11, 4);
    Set(cr, ink);
    cairo_fill(cr);
    Disc(cr, 50, 50, 7, accent);
}

void Crown(cairo_t* cr, const Colour& ink, const Colour& accent) {
    const double crown[] = {16, 74, 20, 30, 36, 52, 50, 22, 64, 52, 80, 30, 84, 74};
    Polygon(cr, crown, 7);
    Set(cr, ink);
    cairo_fill(cr);
    RoundRect(cr, 16, 76, 68, 9, 2);
    cairo_fill(cr);
    Disc(cr, 50, 60, 6, accent);
    Disc(cr, 32, 64, 4, accent);
    Disc(cr, 68, 64, 4, accent);
}

void Castle(cairo_t* cr, const Colour& ink, const Colour& accent) {
    const double wall[] = {18, 86, 18, 30, 28, 30, 28, 38, 38, 38, 38, 30, 46, 30, 46, 18, 54, 18, 54, 30, 62, 30, 62, 38,
                           72, 38, 72, 30, 82, 30, 82, 86};
    Polygon(cr, wall, 16);
    Set(cr, ink);
    cairo_fill(cr);
    cairo_move_to(cr, 40, 86);
    cairo_line_to(cr, 40, 66);
    cairo_arc(cr, 50, 66, 10, M_PI, 2 * M_PI);
    cairo_line_to(cr, 60, 86);
    cairo_close_path(cr);
    Set(cr, accent);
    cairo_fill(cr);
}

void Moon(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_push_group(cr);
    Disc(cr, 46, 52, 34, ink);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Disc(cr, 64, 40, 28, ink);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    StarPath(cr, 72, 70, 10, 4, 4);
    Set(cr, accent);
    cairo_fill(cr);
}

void Shield(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_move_to(cr, 50, 12);
    cairo_curve_to(cr, 64, 20, 76, 22, 84, 22);
    cairo_curve_to(cr, 84, 60, 72, 78, 50, 90);
    cairo_curve_to(cr, 28, 78, 16, 60, 16, 22);
    cairo_curve_to(cr, 24, 22, 36, 20, 50, 12);
    Set(cr, ink);
    cairo_fill(cr);
    StarPath(cr, 50, 50, 18, 8, 5);
    Set(cr, accent);
    cairo_fill(cr);
}

void Coin(cairo_t* cr, const Colour& ink, const Colour& accent) {
    Disc(cr, 50, 50, 36, ink);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 50, 28, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    Set(cr, accent);
    cairo_stroke(cr);
    cairo_rectangle(cr, 41, 41, 18, 18);
    cairo_fill(cr);
}

void Fish(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_move_to(cr, 14, 50);
    cairo_curve_to(cr, 30, 24, 62, 24, 76, 50);
    cairo_curve_to(cr, 62, 76, 30, 76, 14, 50);
    Set(cr, ink);
    cairo_fill(cr);
    const double tail[] = {70, 50, 90, 32, 90, 68};
    Polygon(cr, tail, 3);
    cairo_fill(cr);
    Disc(cr, 30, 46, 5, accent);
    Disc(cr, 60, 20, 5, ink);
    Disc(cr, 72, 12, 3, ink);
}

void Note(cairo_t* cr, const Colour& ink, const Colour& accent) {
    Set(cr, ink);
    cairo_rectangle(cr, 38, 20, 7, 54);
    cairo_rectangle(cr, 70, 14, 7, 54);
    cairo_fill(cr);
    const double beam[] = {38, 20, 77, 12, 77, 24, 38, 32};
    Polygon(cr, beam, 4);
    cairo_fill(cr);
    Disc(cr, 32, 76, 12, ink);
    Disc(cr, 64, 70, 12, ink);
    Disc(cr, 29, 73, 3, accent);
    Disc(cr, 61, 67, 3, accent);
}

void Heart(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_move_to(cr, 50, 86);
    cairo_curve_to(cr, 10, 58, 12, 22, 34, 22);
    cairo_curve_to(cr, 44, 22, 50, 30, 50, 36);
    cairo_curve_to(cr, 50, 30, 56, 22, 66, 22);
    cairo_curve_to(cr, 88, 22, 90, 58, 50, 86);
    Set(cr, ink);
    cairo_fill(cr);
    Disc(cr, 34, 36, 6, accent);
}

void Ball(cairo_t* cr, const Colour& ink, const Colour& accent) {
    Disc(cr, 50, 50, 36, ink);
    Set(cr, accent);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 14, 50);
    cairo_line_to(cr, 86, 50);
    cairo_move_to(cr, 50, 14);
    cairo_line_to(cr, 50, 86);
    cairo_stroke(cr);
    cairo_arc(cr, 14, 50, 26, -M_PI / 2.6, M_PI / 2.6);
    cairo_stroke(cr);
    cairo_arc(cr, 86, 50, 26, M_PI - M_PI / 2.6, M_PI + M_PI / 2.6);
    cairo_stroke(cr);
}

void Bolt(cairo_t* cr, const Colour& ink, const Colour& accent) {
    const double bolt[] = {58, 10, 24, 56, 46, 56, 38, 90, 76, 40, 54, 40, 64, 10};
    Polygon(cr, bolt, 7);
    Set(cr, ink);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Set(cr, accent);
    cairo_stroke(cr);
}

void Gem(cairo_t* cr, const Colour& ink, const Colour& accent) {
    const double gem[] = {30, 20, 70, 20, 88, 40, 50, 86, 12, 40};
    Polygon(cr, gem, 5);
    Set(cr, ink);
    cairo_fill(cr);
    const double face[] = {30, 20, 50, 40, 12, 40};
    Polygon(cr, face, 3);
    const double face2[] = {70, 20, 88, 40, 50, 40};
    Polygon(cr, face2, 3);
    const double face3[] = {50, 40, 50, 86, 12, 40};
    Polygon(cr, face3, 3);
    Set(cr, accent);
    cairo_fill(cr);
}

void Mountain(cairo_t* cr, const Colour& ink, const Colour& accent) {
    Disc(cr, 70, 28, 10, accent);
    const double far[] = {10, 84, 40, 34, 60, 64, 72, 50, 92, 84};
    Polygon(cr, far, 5);
    Set(cr, ink);
    cairo_fill(cr);
    const double snow[] = {40, 34, 48, 47, 40, 44, 32, 48};
    Polygon(cr, snow, 4);
    Set(cr, accent);
    cairo_fill(cr);
}

void Key(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 32, 40, 18, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 32, 40, 8, 2 * M_PI, 0);
    Set(cr, ink);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 44, 52);
    cairo_rotate(cr, M_PI / 4);
    cairo_rectangle(cr, 0, -5, 48, 10);
    cairo_rectangle(cr, 30, 5, 8, 12);
    cairo_rectangle(cr, 40, 5, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
    Disc(cr, 32, 40, 4, accent);
}

void Dice(cairo_t* cr, const Colour& ink, const Colour& accent) {
    RoundRect(cr, 18, 18, 64, 64, 12);
    Set(cr, ink);
    cairo_fill(cr);
    const double pips[][2] = {{34, 34}, {66, 34}, {50, 50}, {34, 66}, {66, 66}};
    for (const auto& p : pips) Disc(cr, p[0], p[1], 7, accent);
}

void Tank(cairo_t* cr, const Colour& ink, const Colour& accent) {
    RoundRect(cr, 12, 62, 76, 20, 10);
    Set(cr, accent);
    cairo_fill(cr);
    RoundRect(cr, 18, 44, 64, 20, 5);
    Set(cr, ink);
    cairo_fill(cr);
    RoundRect(cr, 32, 30, 30, 18, 6);
    cairo_fill(cr);
    cairo_rectangle(cr, 58, 34, 32, 7);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) Disc(cr, 22 + i * 14, 72, 5, ink);
}

void Paw(cairo_t* cr, const Colour& ink, const Colour& accent) {
    cairo_save(cr);
    cairo_translate(cr, 50, 64);
    cairo_scale(cr, 1.25, 1);
    Disc(cr, 0, 0, 18, ink);
    cairo_restore(cr);
    const double toes[][2] = {{24, 40}, {40, 26}, {60, 26}, {76, 40}};
    for (const auto& t : toes) Disc(cr, t[0], t[1], 9, ink);
    Disc(cr, 50, 64, 6, accent);
}

const std::map<std::string, Draw>& Motifs() {
    static const std::map<std::string, Draw> motifs = {
        {"anchor", Anchor}, {"ball", Ball},       {"bolt", Bolt},       {"bricks", Bricks},     {"bubbles", Bubbles},
        {"castle", Castle}, {"cherry", Cherry},   {"coin", Coin},       {"crown", Crown},       {"dice", Dice},
        {"fish", Fish},     {"flag", Flag},       {"flame", Flame},     {"gem", Gem},           {"grid", Grid},
        {"heart", Heart},   {"key", Key},         {"leaf", Leaf},       {"mine", Mine},         {"moon", Moon},
        {"mountain", Mountain}, {"note", Note},   {"paw", Paw},         {"rocket", Rocket},     {"shield", Shield},
        {"shuriken", Shuriken}, {"snake", Snake}, {"spade", Spade},     {"star", Star},         {"stones", Stones},
        {"sword", Sword},   {"swords", Swords},   {"tank", Tank},
    };
    return motifs;
}

}  // namespace

constexpr std::string_view kGlyph = "glyph:";

bool IsMotif(const std::string& name) {
    return (name.rfind(kGlyph, 0) == 0 && name.size() > kGlyph.size()) || Motifs().count(name);
}

void DrawMotif(cairo_t* cr, const std::string& name, const Colour& ink, const Colour& accent) {
    if (name.rfind(kGlyph, 0) == 0) {
        Disc(cr, 50, 50, 36, accent);
        Glyph(cr, name.substr(kGlyph.size()), 50, 50, 46, ink);
        return;
    }
    auto found = Motifs().find(name);
    if (found != Motifs().end()) found->second(cr, ink, accent);
}

}  // namespace demoart
