#pragma once
// A progress bar: a background look with a block look over it, as wide as pos / total.
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"

namespace ctrls {

class ProgressCtrl : public kit::Ctrl {
public:
    struct Style : kit::ChStyle<Style> {
        kit::Value bg;      // the bar
        kit::Value block;   // the filled part
    };
    static const Style& StyleDefault();

    ProgressCtrl();

    void Paint(kit::Draw& w) override;

    ProgressCtrl& SetStyle(const Style* s);
    const Style* GetStyle() const { return style; }
    // Width of the block in a bar cx wide; a position outside 0 .. total keeps it in the bar.
    static int BlockWidth(int cx, int pos, int total);

    int pos = 0;     // set by the owner, who refreshes the control
    int total = 1;

private:
    const Style* style;
};

}  // namespace ctrls
