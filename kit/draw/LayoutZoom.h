#pragma once
#include "kit/core/Geom.h"

namespace kit {

// Layouts are designed in pixels for the standard font; the zoom scales designed sizes when
// the font differs. It is 1:1 unless SetLayoutZoom changes it.
void SetLayoutZoom(Size designed, Size actual);
int HorzLayoutZoom(int cx);
int VertLayoutZoom(int cy);
inline Size LayoutZoom(Size sz) { return Size(HorzLayoutZoom(sz.cx), VertLayoutZoom(sz.cy)); }

}  // namespace kit
