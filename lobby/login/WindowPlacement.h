#pragma once
// Where the login window of index n opens: centred on the screen, shifted 26 pixels right and
// down per index; a shift that runs past the right (bottom) edge wraps back by the screen's
// width (height) less the window's until the window fits. A screen no larger than the window
// takes no shift in that direction.
#include "kit/core/Geom.h"

namespace lobby {

inline constexpr int kLoginWindowSlots = 50;
inline constexpr int kLoginWindowStep = 26;

kit::Rect PlaceLoginWindow(int index, kit::Size window, const kit::Rect& screen);

}  // namespace lobby
