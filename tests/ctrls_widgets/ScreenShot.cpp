/*
 * Copies a rectangle of the root window over a display connection that is opened and closed within
 * the one call, and turns each X pixel into an opaque kit pixel.
 */
#include "tests/ctrls_widgets/ScreenShot.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "kit/image/ImageBuffer.h"

namespace ctrls::gallery {

kit::Image GrabScreen(const kit::Rect& r) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return kit::Image();
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), r.left, r.top, unsigned(r.Width()), unsigned(r.Height()),
                            AllPlanes, ZPixmap);
    kit::Image out;
    if (img) {
        kit::ImageBuffer b(r.Width(), r.Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                unsigned long px = XGetPixel(img, x, y);
                // Takes the pixel's three low bytes, lowest first, and fixes alpha at 255, so
                // whatever the fourth byte holds cannot make the picture transparent.
                b[y][x] = kit::RGBA{std::uint8_t(px & 0xff), std::uint8_t((px >> 8) & 0xff),
                                    std::uint8_t((px >> 16) & 0xff), 255};
            }
        XDestroyImage(img);
        out = kit::Image(b);
    }
    XCloseDisplay(dpy);
    return out;
}

}  // namespace ctrls::gallery
