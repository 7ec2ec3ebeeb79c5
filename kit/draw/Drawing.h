#pragma once
#include <memory>
#include "kit/draw/Draw.h"

namespace kit {

// A recorded series of drawing operations of a given size, replayable into any Draw
// (Draw::DrawDrawing) at any scale.
class Drawing {
public:
    Drawing() = default;
    Drawing(Nuller) {}
    Size GetSize() const { return size; }
    bool IsNullInstance() const { return !surface; }
    void* GetSurface() const { return surface.get(); }   // cairo_surface_t*, kit-internal

private:
    friend class DrawingDraw;
    Size size;
    std::shared_ptr<void> surface;
};

class DrawingDraw : public Draw {
public:
    explicit DrawingDraw(Size sz);
    DrawingDraw(int cx, int cy) : DrawingDraw(Size(cx, cy)) {}
    ~DrawingDraw() override;

    Drawing GetResult();
    operator Drawing() { return GetResult(); }

private:
    Size size;
    std::shared_ptr<void> surface;
};

}  // namespace kit
