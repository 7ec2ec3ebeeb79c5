#pragma once
#include <memory>
#include "kit/draw/Draw.h"

namespace kit {

// Draws off-screen into a transparent picture that becomes an Image. Alpha() gives a second
// target, the alpha plane (black = transparent, white = opaque): once it is used, the
// result's alpha comes from that plane instead of from what was drawn.
class ImageDraw : public Draw {
public:
    explicit ImageDraw(Size sz);
    ImageDraw(int cx, int cy) : ImageDraw(Size(cx, cy)) {}
    ~ImageDraw() override;

    Draw& Alpha();
    Image GetResult();
    operator Image() { return GetResult(); }

private:
    struct Surfaces;
    std::unique_ptr<Surfaces> s;
};

}  // namespace kit
