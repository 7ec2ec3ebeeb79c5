/*
 * Sizes, fills and copies into pixel storage whose length stays width times height.
 */
#include "kit/image/ImageBuffer.h"
#include <algorithm>

namespace kit {

ImageBuffer::ImageBuffer(const Image& img) {
    Create(img.GetSize());
    std::copy_n(img.Begin(), img.GetLength(), pixels.begin());
    hotspot = img.GetHotSpot();
    spot2 = img.Get2ndSpot();
}

void ImageBuffer::Create(int cx, int cy) {
    // One bad side zeroes both: Create(-3, 5) gives 0 × 0, not a huge unsigned product.
    if (cx <= 0 || cy <= 0) cx = cy = 0;
    size = Size(cx, cy);
    hotspot = spot2 = Point();
    pixels.assign(size_t(cx) * size_t(cy), RGBA{});
}

void ImageBuffer::Fill(RGBA c) { std::fill(pixels.begin(), pixels.end(), c); }

void ImageBuffer::Premultiply() {
    for (RGBA& p : pixels) kit::Premultiply(p);
}

}  // namespace kit
