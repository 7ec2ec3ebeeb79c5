#pragma once
// The lists of the view-reminders window: one row per game, with the number of its waiting
// reminders and a link that opens its set-reminder window, or with the number of its expired
// marks and a link that enters the game.
#include <vector>

#include "ctrls/text/MouseMonitor.h"
#include "ctrls/text/StaticText.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/apps/AppItem.h"
#include "lobby/apps/AppTimer.h"
#include "lobby/reminders/FlatList.h"
#include "lobby/reminders/InkLink.h"

namespace lobby {

class ReminderHost;

class AppsTimerListCtrl : public ctrls::MouseMonitor<kit::ParentCtrl> {
public:
    static constexpr int kWidth = 448;
    static constexpr int kHeight = 22;

    // A reminder row ("查看") for the game of `timer`, or an expired row ("进入") for `game`.
    AppsTimerListCtrl(int count, const AppTimer& timer, ReminderHost* owner);
    AppsTimerListCtrl(int count, const AppItem& game, ReminderHost* owner);

    void Paint(kit::Draw& w) override;
    kit::Size GetMinSize() const override { return kit::Size(kWidth, kHeight); }
    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }
    void OnMouseEnter() override { Refresh(); }
    void OnMouseLeave() override { Refresh(); }

    int GameId() const { return expired ? game.id : reminder.appid; }
    void SetCount(int n);

    ctrls::StaticText nameLabel;
    ctrls::StaticText countLabel;
    InkLink link;
    int count = 0;
    AppTimer reminder;  // reminder rows
    AppItem game;       // expired rows
    ReminderHost* owner;

private:
    void Build(const std::string& name, const char* linkText);
    bool expired;
};

class AppsTimerList : public FlatList {
public:
    ~AppsTimerList() override;

    // A row for a game's reminders (its count the vector's size) at the top.
    void AddTimers(const std::vector<AppTimer>& timers, ReminderHost* owner);
    // One more reminder of the game of `timer`: its row counts up, or a new row goes at the end.
    void AddTimer(const AppTimer& timer, ReminderHost* owner);
    // One reminder fewer: the game's row counts down, and goes below 1.
    void RemoveTimer(const AppTimer& timer);
    // One more expired mark of a game: its row counts up, or a new row goes at the end.
    void AddExpired(const AppItem& game, ReminderHost* owner);
    // Every row of the game goes.
    void RemoveExpired(const AppItem& game);

    int GetRowCount() const { return int(rows.size()); }
    AppsTimerListCtrl& GetRow(int i) { return *rows[size_t(i)]; }

private:
    AppsTimerListCtrl* FindRow(int appid);
    void Insert(size_t i, AppsTimerListCtrl* row);
    void RemoveRow(size_t i);

    std::vector<AppsTimerListCtrl*> rows;  // owned; row i is tree item i under the root
};

}  // namespace lobby
