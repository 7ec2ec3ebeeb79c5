#pragma once
// The tip that tells the user which field of a login panel is missing: shown at the field's
// lower-left corner, kept on the work area, closed after three seconds (a new hint restarts
// them). Also the Caps Lock warning of the login window.
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/ToolTip.h"

namespace lobby {

// Where a tip of size sz goes when anchored with its top-left at p: moved left or up to end
// inside the work area, never before its left or top edge.
kit::Rect PlaceTip(kit::Point p, kit::Size sz, const kit::Rect& workArea);

class HintTip {
public:
    static constexpr int kCloseMs = 3000;

    // Closes an open hint, focuses the field and shows text under it for kCloseMs.
    void Hint(kit::Ctrl& owner, kit::Ctrl& field, const kit::String& text);
    // Shows text under the field (no focus change, no time limit).
    void Show(kit::Ctrl& owner, kit::Ctrl& field, const kit::String& text);
    void Close();
    bool IsOpen() const { return tip.IsOpen(); }
    const kit::String& GetText() const { return tip.Get(); }

    kit::ToolTip tip;

private:
    kit::TimeCallback closer;
};

}  // namespace lobby
