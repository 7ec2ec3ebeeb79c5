/*
 * Builds one row per game and keeps the rows in step as reminders and expired marks come and go. A
 * row is made either from a reminder or from a game, which settles its link's text and action and
 * the source of its id. The vector and the tree hold the same rows in the same order, so
 * insertions and removals change both. Rows are looked up by game id alone; a reminder's time and
 * tip play no part.
 */
#include "lobby/reminders/AppsTimerList.h"

#include "kit/draw/Draw.h"
#include "lobby/reminders/ReminderHost.h"
#include "skin/loader/ImageLists.h"

namespace lobby {
namespace {

constexpr int kFeed2 = 22;  // AppImgs "feed2": the row under the pointer
constexpr int kFeed0 = 25;  // AppImgs "feed0": every row

}  // namespace

AppsTimerListCtrl::AppsTimerListCtrl(int count, const AppTimer& timer, ReminderHost* owner)
    : count(count), reminder(timer), owner(owner), expired(false) {
    Build(timer.appname, "查看");
    link.WhenClick = [this] {
        // Written with this-> because plain owner would name the constructor's parameter, which
        // the lambda does not capture.
        if (this->owner) this->owner->OpenAppTimer(reminder.appid);
    };
}

AppsTimerListCtrl::AppsTimerListCtrl(int count, const AppItem& game, ReminderHost* owner)
    : count(count), game(game), owner(owner), expired(true) {
    Build(game.name, "进入");
    // Clearing the marks removes this row: the copies keep what the second call needs.
    link.WhenClick = [this] {
        ReminderHost* host = this->owner;
        AppItem entered = this->game;
        if (!host) return;
        host->OpenUrl(entered.url, 0, 0);
        host->OnAppTimerMark(entered.id, false);
    };
}

void AppsTimerListCtrl::Build(const std::string& name, const char* linkText) {
    // The three controls end at x 110, 200 and 260, so the link stays visible in a 290 wide list
    // although the row is 448 wide.
    Add(nameLabel.LeftPos(20, 90).TopPos(0, 22));
    Add(countLabel.LeftPos(150, 50).TopPos(0, 22));
    Add(link.LeftPos(230, 30).TopPos(0, 22));
    nameLabel.SetText(name.c_str());
    link.SetText(linkText);
    link.SetFont(link.GetFont().Bold());
    link.SetLinkInk(kit::Color(0, 94, 172));
    SetCount(count);
}

void AppsTimerListCtrl::SetCount(int n) {
    count = n;
    countLabel.SetText((std::to_string(n) + "个").c_str());
}

void AppsTimerListCtrl::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    if (IsInside()) w.DrawImage(0, 0, sz.cx, sz.cy - 1, skin::AppImgs::Get(kFeed2));
    w.DrawImage(0, 0, sz.cx, sz.cy, skin::AppImgs::Get(kFeed0));
}

AppsTimerList::~AppsTimerList() {
    // The tree refers to the row controls, so it is emptied before they are deleted.
    Clear();
    for (AppsTimerListCtrl* row : rows) delete row;
}

AppsTimerListCtrl* AppsTimerList::FindRow(int appid) {
    for (AppsTimerListCtrl* row : rows)
        if (row->GameId() == appid) return row;
    return nullptr;
}

void AppsTimerList::Insert(size_t i, AppsTimerListCtrl* row) {
    rows.insert(rows.begin() + std::ptrdiff_t(i), row);
    FlatList::Insert(0, int(i), kit::Image(), *row);
}

void AppsTimerList::RemoveRow(size_t i) {
    // Detached from the tree while the row still exists; the vector entry goes last because the
    // delete reads it.
    FlatList::Remove(GetChild(0, int(i)));
    delete rows[i];
    rows.erase(rows.begin() + std::ptrdiff_t(i));
}

void AppsTimerList::AddTimers(const std::vector<AppTimer>& timers, ReminderHost* owner) {
    // The row is built from back(), which an empty vector does not have.
    if (timers.empty()) return;
    Insert(0, new AppsTimerListCtrl(int(timers.size()), timers.back(), owner));
}

void AppsTimerList::AddTimer(const AppTimer& timer, ReminderHost* owner) {
    if (AppsTimerListCtrl* row = FindRow(timer.appid)) row->SetCount(row->count + 1);
    else Insert(rows.size(), new AppsTimerListCtrl(1, timer, owner));
}

void AppsTimerList::RemoveTimer(const AppTimer& timer) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->GameId() != timer.appid) continue;
        // A count of 3 becomes 2, while a count of 1 takes the row away, so no row shows 0.
        if (rows[i]->count < 2) RemoveRow(i);
        else rows[i]->SetCount(rows[i]->count - 1);
        return;
    }
}

void AppsTimerList::AddExpired(const AppItem& game, ReminderHost* owner) {
    if (AppsTimerListCtrl* row = FindRow(game.id)) row->SetCount(row->count + 1);
    else Insert(rows.size(), new AppsTimerListCtrl(1, game, owner));
}

void AppsTimerList::RemoveExpired(const AppItem& game) {
    // Runs from the end so that removing row i does not shift the rows still to be visited.
    for (size_t i = rows.size(); i-- > 0;)
        if (rows[i]->GameId() == game.id) RemoveRow(i);
}

}  // namespace lobby
