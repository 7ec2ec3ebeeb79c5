#pragma once
// A frame holding a control along one side of another, with a bar that resizes it by dragging.
#include "kit/core/Value.h"
#include "kit/ctrl/CtrlFrame.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"

namespace kit {

class SplitterFrame : public CtrlFrame, public Ctrl {
public:
    struct Style : ChStyle<Style> {
        Value look[4];    // the bar: normal, hot, dragged, disabled
    };
    static const Style& StyleDefault();
    enum { LEFT, TOP, RIGHT, BOTTOM };

    SplitterFrame();
    ~SplitterFrame() override;

    void FrameLayout(Rect& r) override;
    void FrameAddSize(Size& sz) override;
    void FrameAdd(Ctrl& parent) override;
    void FrameRemove() override;

    void Paint(Draw& w) override;
    void LeftDown(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void LeftUp(Point p, dword keyflags) override;
    void MouseEnter(Point, dword) override { Refresh(); }
    void MouseLeave() override { Refresh(); }
    Image CursorImage(Point p, dword keyflags) override;

    SplitterFrame& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    // The side control, its size and the side (LEFT, TOP, RIGHT, BOTTOM).
    SplitterFrame& Set(Ctrl& c, int size, int type);
    SplitterFrame& SizeMin(int n) { minsize = n; return *this; }
    SplitterFrame& SetBarWidth(int n) { barwidth = n; return *this; }
    int GetSize() const { return size; }
    void SetSize(int n);
    int GetState() const;

    Callback WhenSplit;

private:
    bool IsVert() const { return type == LEFT || type == RIGHT; }
    const Style* style;
    Ctrl* side = nullptr;
    Ctrl* parent_ctrl = nullptr;
    int size = 0, type = LEFT, minsize = 0, barwidth = 4;
    int drag_from = 0, size_from = 0;
    bool dragging = false;
};

}  // namespace kit
