// Drawing onto an X server surface, as a window's paint does.
#include <gtest/gtest.h>
#include "kit/draw/DrawCairo.h"
#include "kit/image/ImageBuffer.h"
// Xlib's macros last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

using namespace kit;

namespace {

// Each channel mixes x and y differently, so a row or column that is missing or out of place
// changes the colours read back. The values wrap at 256, and alpha is 255 throughout.
Image Opaque(Size sz) {
    ImageBuffer b(sz);
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x)
            b[y][x] = RGBA{std::uint8_t(x * 7 + y), std::uint8_t(y * 3), std::uint8_t(x ^ y), 255};
    return Image(b);
}

}  // namespace

// A large picture goes to the server in bands: every row of it arrives, in its place.
TEST(DrawOnXServer, ALargePictureArrivesWhole) {
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr) << "no X server";
    int screen = DefaultScreen(dpy);
    const Size pictures[] = {{700, 300}, {37, 1000}, {3000, 40}, {1, 1}};
    for (Size sz : pictures) {
        Size page(sz.cx + 20, sz.cy + 20);
        Pixmap pm = XCreatePixmap(dpy, RootWindow(dpy, screen), unsigned(page.cx), unsigned(page.cy), 24);
        cairo_surface_t* target = cairo_xlib_surface_create(dpy, pm, DefaultVisual(dpy, screen), page.cx, page.cy);
        cairo_t* cr = cairo_create(target);
        // The picture is larger than the part drawn, with a margin of 2 columns and 3 rows on each
        // side, so a wrong source offset shows.
        Image img = Opaque(Size(sz.cx + 4, sz.cy + 6));
        {
            // The scope ends the CairoDraw, which holds a reference of its own, before the context
            // is released.
            CairoDraw w(cr, page);
            w.DrawRect(Rect(page), Color(1, 2, 3));
            w.DrawImage(7, 9, img, RectC(2, 3, sz.cx, sz.cy));
        }
        cairo_destroy(cr);
        // Cairo may still hold back drawing, so it is flushed before Xlib reads the pixmap
        // directly.
        cairo_surface_flush(target);
        XImage* got = XGetImage(dpy, pm, 0, 0, unsigned(page.cx), unsigned(page.cy), AllPlanes, ZPixmap);
        ASSERT_NE(got, nullptr);
        int wrong = 0;
        for (int y = 0; y < page.cy; ++y)
            for (int x = 0; x < page.cx; ++x) {
                bool inside = x >= 7 && x < 7 + sz.cx && y >= 9 && y < 9 + sz.cy;
                // Target pixel (7, 9) must hold img[3][2], the top-left of the source rectangle;
                // outside the picture the background Color(1, 2, 3) remains.
                RGBA p = inside ? img[y - 9 + 3][x - 7 + 2] : RGBA{3, 2, 1, 255};
                unsigned long want = (unsigned long)p.r << 16 | (unsigned long)p.g << 8 | p.b;
                wrong += (XGetPixel(got, x, y) & 0xFFFFFF) != want;
            }
        EXPECT_EQ(wrong, 0) << sz.cx << "x" << sz.cy;
        XDestroyImage(got);
        cairo_surface_destroy(target);
        XFreePixmap(dpy, pm);
    }
    XCloseDisplay(dpy);
}
