#pragma once
// A frame that shows a strip of fixed height along the top of its control.
#include "kit/ctrl/CtrlFrame.h"
#include "kit/ctrls/StaticText.h"

namespace lobby {

class TopStripFrame : public kit::CtrlFrame {
public:
    explicit TopStripFrame(int height) : height(height) {}
    void FrameLayout(kit::Rect& r) override {
        strip.SetRect(r.left, r.top, r.Width(), height);
        r.top += height;
    }
    void FrameAddSize(kit::Size& sz) override { sz.cy += height; }
    void FrameAdd(kit::Ctrl& parent) override { parent.AddFrameChild(strip); }
    void FrameRemove() override { strip.Remove(); }

    kit::StaticRect strip;

private:
    int height;
};

}  // namespace lobby
