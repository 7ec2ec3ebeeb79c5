#pragma once
// Placing controls by logical positions: along a line with leading, trailing and centre
// controls, and on a baseline as a strip.
#include <vector>
#include "kit/ctrl/Ctrl.h"

namespace kit {
class TopWindow;
}

namespace ctrls {

// Shows the window; restores it when minimised, else makes it the foreground window.
void BringToFront(kit::TopWindow& w);

// Centred: the offset becomes v; top- or bottom-anchored: the size becomes v; stretched:
// top-anchored at the same top offset with size v.
void AdjustVertPos(kit::Ctrl* ctrl, int v);

// Apply the position only when it differs; answer whether it did.
bool SetPosXIfChanged(kit::Ctrl* ctrl, kit::Logc pos);
bool SetPosYIfChanged(kit::Ctrl* ctrl, kit::Logc pos);
using PosSetter = bool (*)(kit::Ctrl*, kit::Logc);

// A size list reads: element 0 the margin before the first control, then per control i its
// size (2i + 1) and the gap after it (2i + 2); missing elements count as 0. Null controls
// still use their two elements.
using CtrlList = std::vector<kit::Ctrl*>;
using SizeList = std::vector<int>;

// Leading controls from the near edge, trailing ones from the far edge, the centre control
// stretched between them. Answers the space taken (plus centre_min when there is a centre
// control and centre_min >= 0), capped by limit when limit >= 0.
int LayoutLine(PosSetter set, const CtrlList& leading, const SizeList& leading_sizes, const CtrlList& trailing,
               const SizeList& trailing_sizes, kit::Ctrl* centre, int centre_min = -1, int limit = -1);
// Left to right (leading = left).
int LayoutRow(const CtrlList& left, const SizeList& left_sizes, const CtrlList& right, const SizeList& right_sizes,
              kit::Ctrl* centre, int centre_min = -1, int limit = -1);
// Top to bottom (leading = top).
int LayoutColumn(const CtrlList& top, const SizeList& top_sizes, const CtrlList& bottom, const SizeList& bottom_sizes,
                 kit::Ctrl* centre, int centre_min = -1, int limit = -1);

// Controls lined up from origin with their bottoms on origin.y. Sizes: width of control i
// at 2i and the gap after it at 2i + 1 (own_widths takes each control's present width
// instead). The strip ends where the list ends.
struct Strip {
    enum Direction { RIGHTWARD = 0, LEFTWARD = 1 };
    CtrlList ctrls;
    SizeList sizes;
    kit::Point origin;
    int direction = RIGHTWARD;
    bool own_widths = false;
};
void LayoutStrip(const Strip& strip);

}  // namespace ctrls
