#include "kit/ctrls/EditFieldFrame.h"
#include "kit/ctrls/EditField.h"
#include "kit/draw/ChPaint.h"

namespace kit {

namespace {
class EditEdgeFrame : public CtrlFrame {
public:
    void FrameLayout(Rect& r) override { r.Deflate(Margins()); }
    void FrameAddSize(Size& sz) override {
        Rect m = Margins();
        sz.cx += m.left + m.right;
        sz.cy += m.top + m.bottom;
    }
    void FramePaint(Draw& w, const Rect& r) override { ChPaintEdge(w, r, EditField::StyleDefault().edge[0]); }

private:
    static Rect Margins() { return ChMargins(EditField::StyleDefault().edge[0]); }
};
}  // namespace

CtrlFrame& EditFieldFrame() {
    static EditEdgeFrame* f = new EditEdgeFrame;  // outlives every control it is set on
    return *f;
}

}  // namespace kit
