#pragma once
// A game row of the game tree: the game's icon, its name as a link, and for the user's own
// games the reminder button. A click on the icon or the name, or a double click on the row,
// opens the game; mouse events reach the tree first, which keeps its cursor and hover.
#include <string>

#include "ctrls/text/LinkText.h"
#include "kit/ctrl/Ctrl.h"
#include "lobby/applist/AsyncImageCtrlWithDb.h"
#include "lobby/applist/HandButton.h"
#include "lobby/apps/AppItem.h"
#include "lobby/apps/AppTimer.h"
#include "sigslot/sigslot.h"

namespace lobby {

class AppList;

// The name link, in the colours of its text style (the skin's "appitemlink").
class AppItemLink : public ctrls::LinkText {
protected:
    kit::Color TextInk() const override;
};

class AppItemCtrl : public kit::Ctrl, public sigslot::has_slots<sigslot::single_threaded> {
public:
    AppItemCtrl(const AppItem& entry, int reminders);

    void Paint(kit::Draw& w) override;
    void Layout() override;
    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void MouseEnter(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;
    void LeftDouble(kit::Point p, kit::dword keyflags) override;
    kit::Size GetStdSize() const override;

    // Moves the tree's cursor here, then opens the game.
    void OnClick();
    // The store's reminder signals: the count follows reminders of this game.
    void OnTimerAdded(const AppTimer& timer);
    void OnTimerRemoved(const AppTimer& timer);

    // The reminder button as it should be now (shown, and its skin node).
    void UpdateTimerButton();
    bool IsHovered() const { return hovered; }

    AsyncImageCtrlWithDb icon;
    AppItemLink nameLink;
    HandButton timerButton;  // its action is the reminder hook the tree fills
    kit::Callback WhenOpen;
    int node = -1;
    int appId;
    int timerCount;
    AppList* owner = nullptr;
    kit::String title;

private:
    int Level() const;
    bool PointerInside() const;
    void SetHovered(bool on);

    bool hovered = false;
    const char* timerSkin = nullptr;
};

}  // namespace lobby
