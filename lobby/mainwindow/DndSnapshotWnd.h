#pragma once
// The half-transparent picture of a tab that follows the pointer while the tab is dragged out
// of the main window's strip. The pointer passes through it, so what lies under the pointer
// is what the drop lands on.
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/ctrls/StaticText.h"

namespace lobby {

class MainWindow;

class DndSnapshotWnd : public ctrls::NcWindow {
public:
    static constexpr int kFollowMs = 100;
    static constexpr int kAlpha = 204;

    explicit DndSnapshotWnd(MainWindow* owner);
    ~DndSnapshotWnd() override;

    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void State(int reason) override;

    // The caption (the title cut to 5 characters) and the icon at 16 x 16.
    void SetTab(const kit::String& title, const kit::Image& icon);
    // The page's picture scaled to the window less its caption.
    void SetSnapshot(const kit::Image& image);
    const kit::Image& GetSnapshot() const { return snapshot; }
    // Keeps the window under the pointer while the owner drags a tab; hides it otherwise. Runs
    // every kFollowMs while a drag is on or the window shows, and rests in between drags.
    void Follow();
    // Called when a drag starts: the ticks run again.
    void StartFollowing();
    bool IsFollowing() const { return ExistsTimeCallback(); }

private:
    kit::Image snapshot;
    MainWindow* owner;
    kit::ImageCtrl picture;
    kit::ImageCtrl icon;
};

}  // namespace lobby
