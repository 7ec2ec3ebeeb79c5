/*
 * Builds the pop-up, keeps it open while its owner is in use and fits its height to the result
 * list. Row changes in the list call AdjustSize, which does nothing while the pop-up is closed or
 * a Refill holds the size. A timer set by PopUp and killed by Close runs Watch.
 */
#include "lobby/search/GameSearchWnd.h"

#include <algorithm>

#include "ctrls/prompt/PromptSkin.h"

namespace lobby {

GameSearchWnd::GameSearchWnd() {
    minbox.Hide();
    maxbox.Hide();
    restorebox.Hide();
    closebox.Hide();
    hintText.SetText("可输入游戏中文名、拼音");
    noResultText.SetText("  没有符合要求的结果");
    noResultText.Hide();
    Add(list.HSizePos(2, 2).VSizePos(22, 2));
    Add(noResultText.HSizePos(2, 2).VSizePos(2, 2));
    Add(hintText.HSizePos(11, 2).TopPos(2, 20));
    list.WhenCleared = [this](int) { AdjustSize(); };
    list.WhenRowAdded = [this](int) { AdjustSize(); };
    ctrls::BindFrameWindow(*this, "search_window");
}

// A double click does not maximise the pop-up.
kit::Image GameSearchWnd::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if (event == LEFTDOUBLE) return kit::Image::Arrow();
    return TimeAccumulateUserEvent<ctrls::NcWindow>::MouseEvent(event, p, zdelta, keyflags);
}

void GameSearchWnd::Close() {
    watcher.Kill();
    TimeAccumulateUserEvent<ctrls::NcWindow>::Close();
}

// The frame shows its maximise or restore box at each layout: the pop-up has no caption buttons.
void GameSearchWnd::Layout() {
    TimeAccumulateUserEvent<ctrls::NcWindow>::Layout();
    maxbox.Hide();
    restorebox.Hide();
}

// Closing first also stops the old timer. Watch reads the owner through a plain pointer at each
// tick, so the owner must outlive the open pop-up; without an owner no watch is set.
void GameSearchWnd::PopUp(kit::Ctrl* newOwner) {
    if (IsOpen()) Close();
    kit::Ctrl::PopUp(newOwner, true, false, true, true);
    owner = newOwner;
    if (owner) watcher.Set(-kWatchMs, [this] { Watch(); });
}

void GameSearchWnd::Watch() {
    if (!IsOpen() || !owner) return;
    if (owner->HasFocusDeep() || GetScreenRect().Contains(kit::GetMousePos())) return;
    Close();
}

void GameSearchWnd::Refill(const std::function<void()>& fill) {
    // Restoring the old value keeps the size held for a Refill inside another, so only the
    // outermost one fits it.
    const bool held = sizeHeld;
    sizeHeld = true;
    fill();
    sizeHeld = held;
    AdjustSize();
}

void GameSearchWnd::AdjustSize() {
    if (!IsOpen() || sizeHeld) return;
    const bool hasResults = list.GetRowCount() > 0;
    list.Show(hasResults);
    const int rowHeight = hasResults ? list.GetRow(0).GetStdSize().cy : 0;
    // The item count includes the hidden root: one result, with row and hint 20 high, gives 2 * 20
    // + 20 - 5 = 55. std::clamp needs minHeight <= maxHeight.
    const int height = std::clamp(SearchPopUpHeight(list.GetItemCount(), rowHeight, hintText.GetStdSize().cy, hasResults),
                                  minHeight, maxHeight);
    const kit::Rect r = GetRect();
    if (r.Height() != height) SetRect(r.left, r.top, r.Width(), height);
}

}  // namespace lobby
