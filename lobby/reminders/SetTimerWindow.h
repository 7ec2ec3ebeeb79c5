#pragma once
// The set-reminder window of one game: its waiting reminders with a delete button each, a
// duration in hours and minutes after which a new reminder is due, and the reminder text with
// suggestions of texts used before.
#include <functional>
#include <memory>
#include <string>

#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/text/KeyCallbackCtrl.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/EditMinMax.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/apps/AppItem.h"
#include "lobby/reminders/AppTimerList.h"
#include "lobby/reminders/InkLink.h"
#include "lobby/reminders/RemindSearchPanel.h"
#include "lobby/reminders/ReminderText.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;
class ReminderHost;

// A number box's value: the number, or a negative value (the kit's Null int) when the box is
// empty, holds no number or a number out of its range.
int GetEditInt(const kit::Ctrl& box);

class SetTimerWindow : public ctrls::NcWindow, public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kWidth = 377;
    static constexpr int kHeight = 338;
    static constexpr int kCheckMs = 500;
    static constexpr int kMaxHours = 1000;

    SetTimerWindow(const AppItem& game, DataManager* store, ReminderHost* owner);
    ~SetTimerWindow() override;

    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }

    void OnCheckTime();
    void OnAdd();
    void OnOk();
    void OnTipEnter();
    void OnTipChanged();
    void OnDeleteTip();

    // The local wall clock a new reminder's due time counts from (the system's by default).
    void SetClock(std::function<kit::Time()> clock) { now = std::move(clock); }
    // How an input error is shown (a modal prompt owned by the window by default).
    std::function<void(const char* message)> showError;

    std::unique_ptr<AppTimerList> list;  // null without a store
    kit::Button addButton;
    kit::Button okButton;
    kit::Button cancelButton;
    kit::StaticText gameName;
    InkLink viewAll;
    kit::StaticText timeLabel;
    ctrls::KeyCallbackCtrl<kit::EditMinMax<int>> hours;
    ctrls::KeyCallbackCtrl<kit::EditMinMax<int>> minutes;
    kit::StaticText hourUnit;
    kit::StaticText afterLabel;
    kit::StaticText textLabel;
    kit::StaticText counter;
    RemindSearchPanel tipBox;
    kit::Button deleteTip;

    const AppItem& Game() const { return game; }

private:
    void Build();
    void ResetTime();
    bool IsTimeValid() const;
    void OnStoreTimerAdded(const AppTimer& timer);
    void OnStoreTimerRemoved(const AppTimer& timer);

    DataManager* store;
    AppItem game;
    ReminderHost* owner;
    TipLimit tipLimit;
    std::function<kit::Time()> now;
};

}  // namespace lobby
