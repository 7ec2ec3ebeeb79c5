#pragma once
// The game search pop-up under the search box: the hint, then the results, or the no-result
// text. It never takes the focus, which stays in the box, and closes itself once the box has
// lost the focus while the pointer is not over it.
#include <functional>

#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/text/StaticText.h"
#include "ctrls/text/TimeAccumulator.h"
#include "kit/core/TimeCallback.h"
#include "lobby/search/GameSearchList.h"

namespace lobby {

class GameSearchWnd : public ctrls::TimeAccumulateUserEvent<ctrls::NcWindow> {
public:
    static constexpr int kWatchMs = 30;

    GameSearchWnd();

    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void Close() override;
    void Layout() override;

    // Opens (again) for owner, not activated; watches every 30 ms that the owner keeps the
    // focus or the pointer is over the pop-up, else closes.
    void PopUp(kit::Ctrl* owner);
    // Keeps place and width; the height follows the list (see SearchPopUpHeight).
    void AdjustSize();
    // Runs fill (a rebuild of the list) with the size held, then fits it once: each change of
    // size reshapes the window, the same for every row added.
    void Refill(const std::function<void()>& fill);

    GameSearchList list;
    ctrls::StaticText noResultText;
    ctrls::StaticText hintText;
    int maxHeight = 440;
    int minHeight = 24;

private:
    void Watch();

    kit::TimeCallback watcher;
    kit::Ctrl* owner = nullptr;
    bool sizeHeld = false;
};

}  // namespace lobby
