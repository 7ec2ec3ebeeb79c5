#pragma once
// Frames: bands around a control's view (borders, scroll bars) that lay out and paint themselves.
#include "kit/core/Geom.h"

namespace kit {

class Ctrl;
class Draw;

class CtrlFrame {
public:
    virtual ~CtrlFrame() = default;
    // Takes the frame's band out of r, which then holds what is left for the view.
    virtual void FrameLayout(Rect& r) = 0;
    // Adds the frame's band to a view size.
    virtual void FrameAddSize(Size& sz) = 0;
    // Paints the frame around r, the rectangle the frame was given in FrameLayout.
    virtual void FramePaint(Draw& w, const Rect& r);
    // The frame was added to (or removed from) a control; frames with controls add them here.
    virtual void FrameAdd(Ctrl& parent);
    virtual void FrameRemove();
    virtual int OverPaint() const { return 0; }
};

// A frame taking no room; every control starts with it.
CtrlFrame& NullFrame();

// A frame of fixed widths painted in one colour per side (used by plain panels and tests).
class BorderFrame : public CtrlFrame {
public:
    explicit BorderFrame(int width = 1) : left(width), top(width), right(width), bottom(width) {}
    BorderFrame(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    void FrameLayout(Rect& r) override;
    void FrameAddSize(Size& sz) override;
    void FramePaint(Draw& w, const Rect& r) override;
    int left, top, right, bottom;
    unsigned color = 0;  // 0x00BBGGRR
};

}  // namespace kit
