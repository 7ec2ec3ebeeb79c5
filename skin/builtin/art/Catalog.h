#pragma once
// Every picture of the compiled-in image lists: its list, name, size and how it is drawn.
#include <functional>
#include <string>
#include <vector>
#include "Canvas.h"

namespace art {

struct Picture {
    std::string list;   // "SkinDefault", "AppImgs", "AccountRes", "RoundRectImgs"
    std::string name;
    int w = 0, h = 0;
    std::function<void(Canvas&)> draw;
};

std::vector<Picture> Catalog();

// The lobby's emblem on a rounded tile, filling the canvas: the program icon at any size.
void Emblem(Canvas& cv, bool gray);

}  // namespace art
