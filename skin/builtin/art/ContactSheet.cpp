/*
 * Lays pictures out in rows on a white sheet 1280 pixels wide, paints them with cairo and saves
 * the result. The work takes two passes over the same sizes: the first sorts pictures into cells
 * and rows and adds up the row heights, the second creates the surface at that height and draws.
 * Because the surface cannot grow, the spacing used while drawing has to match what the first pass
 * counted. Each picture is drawn on its own canvas, which is also measured for brightness to
 * choose its backdrop.
 */
#include "ContactSheet.h"
#include <cairo.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace art {

namespace {

constexpr int kSheetWidth = 1280;
constexpr int kMaxCell = 150;     // pictures larger than this are shown scaled down
constexpr int kLabel = 26;        // two lines: name, size
constexpr int kGap = 10;

struct Cell {
    const Picture* p;
    double scale;
    int w, h;   // cell size
};

// Whether the picture is mostly white where it is opaque: such pictures (glyphs for a blue
// caption) are shown on a dark checker.
bool IsLight(Canvas& cv) {
    std::vector<std::uint8_t> px = cv.Pixels();
    double sum = 0, weight = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        double a = px[i + 3] / 255.0;
        if (a < 0.5) continue;
        // The colour bytes are taken as premultiplied, so dividing by alpha recovers the true
        // brightness: white at half opacity, stored as 128 with alpha 128, still counts as 1.
        sum += (px[i] + px[i + 1] + px[i + 2]) / (3 * 255.0 * a);
        weight += 1;
    }
    return weight > 0 && sum / weight > 0.92;
}

void Checker(cairo_t* cr, double x, double y, double w, double h, bool dark) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 6 < h; ++j)
        for (int i = 0; i * 6 < w; ++i) {
            double v = (i + j) % 2 ? 0.78 : 0.66;
            if (dark) v -= 0.4;
            cairo_set_source_rgb(cr, v, v, v + 0.03);
            cairo_rectangle(cr, x + i * 6, y + j * 6, 6, 6);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

bool WriteContactSheet(const std::vector<Picture>& pictures, const std::string& path) {
    // Lay out: a heading per list, then cells in rows.
    struct Row {
        std::string heading;
        std::vector<Cell> cells;
        int h = 0;
    };
    std::vector<Row> rows;
    std::string list;
    int x = kGap;
    for (const Picture& p : pictures) {
        double scale = std::min(1.0, double(kMaxCell) / std::max(p.w, p.h));
        // A 600x2 picture gets scale 0.25 and a height of int(0.5) = 0, so the floor of 1 keeps it
        // visible.
        int pw = std::max(1, int(p.w * scale)), ph = std::max(1, int(p.h * scale));
        int cw = std::max({pw + 8, 90, int(p.name.size()) * 6 + 6});
        // Pictures of one list have to stand next to each other, since a return to an earlier list
        // starts a second heading for it.
        if (p.list != list) {
            list = p.list;
            rows.push_back({list, {}, 0});
            x = kGap;
        } else if (x + cw > kSheetWidth - kGap) {
            rows.push_back({"", {}, 0});
            x = kGap;
        }
        rows.back().cells.push_back({&p, scale, cw, ph + 8 + kLabel});
        rows.back().h = std::max(rows.back().h, ph + 8 + kLabel);
        x += cw + kGap;
    }
    int height = kGap;
    // These amounts mirror how y advances in the drawing loop: 28 for a heading, then the row
    // height and a gap.
    for (const Row& r : rows) height += (r.heading.empty() ? 0 : 28) + r.h + kGap;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    int y = kGap;
    for (const Row& r : rows) {
        if (!r.heading.empty()) {
            cairo_set_source_rgb(cr, 0.106, 0.435, 0.706);
            cairo_set_font_size(cr, 16);
            cairo_move_to(cr, kGap, y + 18);
            cairo_show_text(cr, r.heading.c_str());
            y += 28;
        }
        int cx = kGap;
        for (const Cell& c : r.cells) {
            const Picture& p = *c.p;
            Canvas cv(p.w, p.h);
            p.draw(cv);
            int pw = std::max(1, int(p.w * c.scale)), ph = std::max(1, int(p.h * c.scale));
            double px = cx + (c.w - pw) / 2.0, py = y + 4;
            Checker(cr, px - 2, py - 2, pw + 4, ph + 4, IsLight(cv));
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_scale(cr, c.scale, c.scale);
            cairo_set_source_surface(cr, cv.Surface(), 0, 0);
            // The filter belongs to the current source pattern, so it is set after the source;
            // nearest keeps full-size pictures sharp even when centring puts px on a half pixel.
            cairo_pattern_set_filter(cairo_get_source(cr), c.scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
            char size[48];
            std::snprintf(size, sizeof size, "%dx%d%s", p.w, p.h, c.scale < 1 ? " (scaled)" : "");
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            cairo_set_font_size(cr, 10);
            cairo_move_to(cr, cx, py + ph + 14);
            cairo_show_text(cr, p.name.c_str());
            cairo_set_source_rgb(cr, 0.52, 0.52, 0.52);
            cairo_move_to(cr, cx, py + ph + 26);
            cairo_show_text(cr, size);
            cx += c.w + kGap;
        }
        y += r.h + kGap;
    }
    cairo_destroy(cr);
    // A surface that cairo could not create carries its error status into this call, so that
    // failure also ends as false.
    bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace art
