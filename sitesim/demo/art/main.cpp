// demo_art: draws the demo site's pictures while building.
//   demo_art LIST OUT   draws each picture LIST names into the folder OUT
// LIST holds one picture a line ('#' starts a comment):
//   icon ID MOTIF TOP BOTTOM INK ACCENT          static/icons/IDs.png (16 px), IDl.png (75 px)
//   portrait NAME BACKGROUND SKIN HAIR SHIRT STYLE  static/heads/NAME.png (96 px)
// Colours are six hex digits; motifs are listed in Motifs.cpp, styles in Portraits.h.
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Motifs.h"
#include "Portraits.h"

namespace {

using demoart::Colour;

struct Icon {
    std::string id, motif;
    Colour top, bottom, ink, accent;
};

void DrawIcon(cairo_t* cr, const Icon& icon) {
    demoart::RoundRect(cr, 2, 2, 96, 96, 20);
    demoart::FillVertical(cr, icon.top, icon.bottom, 2, 98);
    demoart::RoundRect(cr, 6, 5, 88, 40, 16);
    demoart::Set(cr, {1, 1, 1}, 0.12);
    cairo_fill(cr);
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, 0.84, 0.84);
    cairo_translate(cr, -50, -50);
    demoart::DrawMotif(cr, icon.motif, icon.ink, icon.accent);
}

// Draws into a size x size picture through `paint`, which works in the 100 x 100 square.
template <typename Paint>
bool WritePicture(const std::filesystem::path& file, int size, Paint paint) {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / 100.0, size / 100.0);
    paint(cr);
    cairo_destroy(cr);
    bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

bool Colours(std::istringstream& in, std::initializer_list<Colour*> out) {
    for (Colour* c : out) {
        std::string hex;
        if (!(in >> hex) || !demoart::ParseColour(hex, *c)) return false;
    }
    return true;
}

bool IconLine(std::istringstream& in, const std::filesystem::path& out) {
    Icon icon;
    if (!(in >> icon.id >> icon.motif) || !Colours(in, {&icon.top, &icon.bottom, &icon.ink, &icon.accent}))
        return false;
    if (!demoart::IsMotif(icon.motif)) return false;
    auto paint = [&](cairo_t* cr) { DrawIcon(cr, icon); };
    return WritePicture(out / "static/icons" / (icon.id + "s.png"), 16, paint) &&
           WritePicture(out / "static/icons" / (icon.id + "l.png"), 75, paint);
}

bool PortraitLine(std::istringstream& in, const std::filesystem::path& out) {
    std::string name;
    demoart::Looks looks;
    if (!(in >> name) || !Colours(in, {&looks.background, &looks.skin, &looks.hair, &looks.shirt}) ||
        !(in >> looks.hairstyle) || !demoart::IsHairstyle(looks.hairstyle))
        return false;
    return WritePicture(out / "static/heads" / (name + ".png"), 96,
                        [&](cairo_t* cr) { demoart::DrawPortrait(cr, looks); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: demo_art LIST OUT\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "demo_art: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#') continue;
        bool done = kind == "icon" ? IconLine(in, argv[2]) : kind == "portrait" ? PortraitLine(in, argv[2]) : false;
        if (!done) {
            std::cerr << argv[1] << ":" << number << ": demo_art cannot draw: " << line << "\n";
            return 1;
        }
    }
    return 0;
}
