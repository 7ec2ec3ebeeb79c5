#pragma once
#include <vector>
#include "kit/image/Image.h"

namespace kit {

// Writable pixels that become an Image. Pixels are premultiplied; a new buffer is transparent.
class ImageBuffer : NoCopy {
public:
    ImageBuffer() = default;
    ImageBuffer(int cx, int cy) { Create(cx, cy); }
    explicit ImageBuffer(Size sz) { Create(sz); }
    explicit ImageBuffer(const Image& img);   // a writable copy with the same hot spots

    // Negative sizes count as 0.
    void Create(int cx, int cy);
    void Create(Size sz) { Create(sz.cx, sz.cy); }
    void Clear() { Create(0, 0); }

    Size GetSize() const { return size; }
    int GetWidth() const { return size.cx; }
    int GetHeight() const { return size.cy; }
    int GetLength() const { return size.cx * size.cy; }
    bool IsEmpty() const { return GetLength() == 0; }

    void SetHotSpot(Point p) { hotspot = p; }
    Point GetHotSpot() const { return hotspot; }
    void Set2ndSpot(Point p) { spot2 = p; }
    Point Get2ndSpot() const { return spot2; }

    RGBA* Begin() { return pixels.data(); }
    const RGBA* Begin() const { return pixels.data(); }
    RGBA* operator~() { return Begin(); }
    RGBA* operator[](int y) { return Begin() + y * size.cx; }
    const RGBA* operator[](int y) const { return Begin() + y * size.cx; }

    void Fill(RGBA c);
    // Straight pixels (as decoders produce them) to premultiplied ones.
    void Premultiply();

private:
    friend class Image;
    Size size;
    Point hotspot, spot2;
    std::vector<RGBA> pixels;
};

}  // namespace kit
