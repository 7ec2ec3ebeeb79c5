/*
 * Attaches to the given cairo context on construction and detaches on destruction.
 */
#include <cairo.h>
#include "kit/draw/DrawCairo.h"

namespace kit {

CairoDraw::CairoDraw(void* cairo, Size page) { Attach(cairo, page); }
CairoDraw::~CairoDraw() { Detach(); }

}  // namespace kit
