#include "kit/ctrls/Looks.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/RGBA.h"

namespace kit {

Image BorderLook(Color c, int w) {
    int n = 2 * w + 1;
    ImageBuffer ib(n, n);
    RGBA ink = ToRGBA(c);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (x < w || y < w || x >= n - w || y >= n - w) ib[y][x] = ink;
    ib.SetHotSpot(Point(w, w));
    return Image(ib);
}

Image DropArrowImage() {
    const int w = 7, h = 4;
    ImageBuffer ib(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = y; x < w - y; ++x) ib[y][x] = RGBA{0, 0, 0, 255};
    return Image(ib);
}

}  // namespace kit
