#pragma once
#include <cstdint>
#include "kit/core/Value.h"
#include "kit/draw/Draw.h"

namespace kit {

// How a value is painted into a rectangle (list cells, drop lists, key displays).
class Display {
public:
    enum { CURSOR = 0x01, FOCUS = 0x02, SELECT = 0x04, READONLY = 0x08 };
    virtual ~Display() = default;
    // Default: the background, then a Color as a filled inset box, an Image centred, any
    // other value as text in the standard font, left-aligned and vertically centred.
    virtual void Paint(Draw& w, const Rect& r, const Value& q, Color ink, Color paper, std::uint32_t style) const;
    // Default: fills r with paper.
    virtual void PaintBackground(Draw& w, const Rect& r, const Value& q, Color ink, Color paper,
                                 std::uint32_t style) const;
    virtual Size GetStdSize(const Value& q) const;
};

const Display& StdDisplay();

}  // namespace kit
