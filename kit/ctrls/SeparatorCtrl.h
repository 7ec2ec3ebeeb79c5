#pragma once
// A separating line pair, horizontal when wider than high.
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"

namespace kit {

class SeparatorCtrl : public Ctrl {
public:
    struct Style : ChStyle<Style> {
        Value l1, l2;   // the first line and the one after it
    };
    static const Style& StyleDefault();

    SeparatorCtrl();
    void Paint(Draw& w) override;
    Size GetMinSize() const override { return Size(2, 2); }
    SeparatorCtrl& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    SeparatorCtrl& Margin(int l, int r) { lmargin = l; rmargin = r; Refresh(); return *this; }

    // The two lines across r (horizontal when it is wider than high), as menus paint them.
    static void PaintLines(Draw& w, const Rect& r, const Style& s);

private:
    const Style* style;
    int lmargin = 0, rmargin = 0;
};

}  // namespace kit
