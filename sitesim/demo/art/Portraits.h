#pragma once
// The demo accounts' and players' portraits: a friendly face on a plain background.
#include <string>

#include "Paint.h"

namespace demoart {

struct Looks {
    Colour background, skin, hair, shirt;
    std::string hairstyle;  // "short", "long", "bun" or "cap"
};

bool IsHairstyle(const std::string& style);
// Draws the portrait in the 100 x 100 design square.
void DrawPortrait(cairo_t* cr, const Looks& looks);

}  // namespace demoart
