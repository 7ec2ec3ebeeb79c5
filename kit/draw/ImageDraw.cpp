/*
 * Drawing goes through a cairo context onto an ARGB32 image surface, and GetResult copies that
 * surface row by row into an ImageBuffer. A second, opaque black surface exists only once Alpha()
 * has been called; its presence makes GetResult replace the alpha and scale the colours to match.
 * Taking a result clears neither surface, so later drawing adds to what is there.
 */
#include "kit/draw/ImageDraw.h"
#include <cairo.h>
#include <cstring>
#include "kit/draw/DrawCairo.h"
#include "kit/image/ImageBuffer.h"

namespace kit {

struct ImageDraw::Surfaces {
    Size size;
    cairo_surface_t* main = nullptr;
    cairo_surface_t* alpha = nullptr;
    std::unique_ptr<CairoDraw> alpha_draw;
    ~Surfaces() {
        // Members are destroyed after this body, so without the reset the alpha drawing would
        // outlive this struct's hold on its surface.
        alpha_draw.reset();
        if (alpha) cairo_surface_destroy(alpha);
        if (main) cairo_surface_destroy(main);
    }
};

ImageDraw::ImageDraw(Size sz) : s(std::make_unique<Surfaces>()) {
    if (sz.cx < 0 || sz.cy < 0) sz = Size();
    s->size = sz;
    s->main = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sz.cx, sz.cy);
    cairo_t* cr = cairo_create(s->main);
    Attach(cr, sz);
    cairo_destroy(cr);
}

ImageDraw::~ImageDraw() {
    // Runs while s still holds the main surface, since members are released only after this body.
    Detach();
}

Draw& ImageDraw::Alpha() {
    if (!s->alpha_draw) {
        s->alpha = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->size.cx, s->size.cy);
        cairo_t* cr = cairo_create(s->alpha);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        s->alpha_draw = std::make_unique<CairoDraw>(cr, s->size);
        cairo_destroy(cr);
    }
    return *s->alpha_draw;
}

Image ImageDraw::GetResult() {
    if (s->size.IsEmpty()) return Image();
    cairo_surface_flush(s->main);
    ImageBuffer b(s->size);
    const unsigned char* data = cairo_image_surface_get_data(s->main);
    int stride = cairo_image_surface_get_stride(s->main);
    for (int y = 0; y < s->size.cy; y++) std::memcpy(b[y], data + y * stride, size_t(s->size.cx) * 4);
    if (s->alpha) {
        // The plane's grey level is the alpha; the picture counts as drawn over black.
        cairo_surface_flush(s->alpha);
        const unsigned char* a = cairo_image_surface_get_data(s->alpha);
        int astride = cairo_image_surface_get_stride(s->alpha);
        for (int y = 0; y < s->size.cy; y++) {
            const RGBA* plane = reinterpret_cast<const RGBA*>(a + y * astride);
            RGBA* p = b[y];
            for (int x = 0; x < s->size.cx; x++) {
                // Green counts twice, so pure green 255 gives 510 / 4 = 127. The colours are then
                // multiplied by that alpha: 200 becomes 200 * 127 / 255 = 99. The alpha already in
                // the main surface is dropped.
                int alpha = (plane[x].r + plane[x].g * 2 + plane[x].b) / 4;
                p[x] = RGBA{std::uint8_t(p[x].b * alpha / 255), std::uint8_t(p[x].g * alpha / 255),
                            std::uint8_t(p[x].r * alpha / 255), std::uint8_t(alpha)};
            }
        }
    }
    return Image(b);
}

}  // namespace kit
