/*
 * Records drawing into a Cairo recording surface that the DrawingDraw shares with each Drawing
 * taken from it, so a result outlives its recorder.
 */
#include "kit/draw/Drawing.h"
#include <cairo.h>

namespace kit {

DrawingDraw::DrawingDraw(Size sz) : size(sz) {
    if (size.cx < 0 || size.cy < 0) size = Size();
    cairo_rectangle_t extents{0, 0, double(size.cx), double(size.cy)};
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    surface = std::shared_ptr<void>(rec, [](void* p) { cairo_surface_destroy(static_cast<cairo_surface_t*>(p)); });
    cairo_t* cr = cairo_create(rec);
    Attach(cr, size);
    // Attach took its own reference, so this one can go.
    cairo_destroy(cr);
}

DrawingDraw::~DrawingDraw() { Detach(); }

// Nothing is copied: drawing done after this call goes into the same surface the result holds.
Drawing DrawingDraw::GetResult() {
    Drawing d;
    d.size = size;
    d.surface = surface;
    return d;
}

}  // namespace kit
