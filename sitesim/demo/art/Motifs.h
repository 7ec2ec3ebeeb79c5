#pragma once
// The game icons' motifs: each draws one emblem in the 100 x 100 design square in the ink
// colour, with the accent for details.
#include <string>

#include "Paint.h"

namespace demoart {

// Whether `name` is a motif: "star", "snake", ... or "glyph:X" for the character X.
bool IsMotif(const std::string& name);
// Draws the motif named `name`; nothing for an unknown name.
void DrawMotif(cairo_t* cr, const std::string& name, const Colour& ink, const Colour& accent);

}  // namespace demoart
