#pragma once
// The waiting reminders of one game in the set-reminder window: one row per reminder (due date,
// time of day, the start of its text with the whole text as a tooltip, a delete button), kept
// in ascending order of due time.

#include <vector>

#include "ctrls/text/MouseMonitor.h"
#include "ctrls/text/StaticText.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/reminders/FlatList.h"
#include "lobby/apps/AppTimer.h"
#include "sigslot/sigslot.h"

namespace lobby {

class AppTimerCtrl : public ctrls::MouseMonitor<kit::ParentCtrl>, public sigslot::has_slots<sigslot::single_threaded> {
public:
    // A row is as wide as the list and as high as its labels.
    static constexpr int kRowWidth = 353;
    static constexpr int kRowHeight = 22;

    AppTimerCtrl(const AppTimer& timer, int mode);

    void LeftDouble(kit::Point p, kit::dword keyflags) override { Refresh(); }
    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    kit::Size GetMinSize() const override { return kit::Size(248, 200); }
    kit::Size GetStdSize() const override { return kit::Size(kRowWidth, kRowHeight); }

    kit::Button deleteButton;
    kit::Callback rowAction;  // never run by the rows the system makes
    AppTimer timer;
    ctrls::StaticText dateLabel;
    ctrls::StaticText timeLabel;
    ctrls::StaticText textLabel;
    ctrls::StaticText nameLabel;  // stays empty in mode 1
    int mode;
};

class AppTimerList : public FlatList, public sigslot::has_slots<sigslot::single_threaded> {
public:
    ~AppTimerList() override;

    // Inserts a row before the first one due at the same time or later.
    void Add(const AppTimer& timer);
    // Removes the first row equal to the reminder in all five fields; nothing when none is.
    void Remove(const AppTimer& timer);
    void Fill(std::vector<AppTimer> timers);

    int GetRowCount() const { return int(rows.size()); }
    AppTimerCtrl& GetRow(int i) { return *rows[size_t(i)]; }

    kit::Callback1<const AppTimer&> WhenDelete;
    kit::Callback1<int> WhenGameId;  // bound into every row's action; nothing sets it

private:
    std::vector<AppTimerCtrl*> rows;  // owned; row i is tree item i under the root
    int mode = 1;
};

}  // namespace lobby
