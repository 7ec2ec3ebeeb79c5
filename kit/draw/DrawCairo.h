#pragma once
// Kit-internal: a Draw over a Cairo context that someone else owns (a window's paint event).
#include "kit/draw/Draw.h"

namespace kit {

class CairoDraw : public Draw {
public:
    // cairo is a cairo_t*; the page size bounds the clip. The context gets one reference.
    CairoDraw(void* cairo, Size page);
    ~CairoDraw() override;
};

}  // namespace kit
