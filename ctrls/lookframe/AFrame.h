#pragma once
// A control frame painted from one look, its widths taken from the look's margins or set.
#include "kit/core/Geom.h"
#include "kit/core/Value.h"
#include "kit/ctrl/CtrlFrame.h"

namespace ctrls {

class AFrame : public kit::CtrlFrame {
public:
    void FrameLayout(kit::Rect& r) override;
    void FrameAddSize(kit::Size& sz) override;
    void FramePaint(kit::Draw& w, const kit::Rect& r) override;

    // The widths in use: margin when set, else the look's margins, else none.
    kit::Rect GetMargins() const;

    kit::Value look;                           // what the frame paints
    kit::Rect margin = kit::Rect(-1, -1, -1, -1);   // left, top, right, bottom; -1: not set
    bool edgepaint = false;                    // paint only the look's edge
};

// A frame record of four looks (normal, hot, pressed, disabled) and a margin, filled by the
// skin; no control of the system paints one.
struct ActiveFrame {
    kit::Value look0, look1, look2, look3;
    kit::Rect margin = kit::Rect(-1, -1, -1, -1);
};

}  // namespace ctrls
