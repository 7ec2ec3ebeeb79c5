/*
 * Builds the reminder rows and keeps them sorted by due time. The list holds each row twice, as an
 * owned pointer in its vector and as a tree item, and both must keep the same index, because
 * Remove finds the item by the row's position. A delete click only reports the reminder through
 * WhenDelete; the row goes when the owner calls Remove.
 */
#include "lobby/reminders/AppTimerList.h"

#include "lobby/reminders/ReminderText.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace lobby {

AppTimerCtrl::AppTimerCtrl(const AppTimer& timer, int mode) : timer(timer), mode(mode) {
    Add(dateLabel);
    Add(timeLabel);
    Add(textLabel);
    Add(nameLabel);
    Add(deleteButton);
    skin::BindSkin<kit::Button>(deleteButton, "settime_delete_btn");
    deleteButton.Tip("删除定时");
    deleteButton.SetFont(deleteButton.GetFont().Bold().Height(8));
    deleteButton.LeftPos(313, 8).TopPos(10, 8);

    dateLabel.SetText(DueDateText(timer.time).c_str());
    dateLabel.LeftPos(5, 110).TopPos(0, 22);
    timeLabel.SetText(DueTimeText(timer.time).c_str());
    timeLabel.LeftPos(80, 110).TopPos(0, 22);
    textLabel.SetText(RowTipText(timer.tip).c_str());
    textLabel.Tip(WrapTip(kit::ToUtf16(timer.tip)).ToString());
    textLabel.LeftPos(160, 270).TopPos(0, 22);
}

// The row's hover ends when the pointer leaves it over one of its labels.
void AppTimerCtrl::ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if (event == MOUSELEAVE) MouseLeave();
    MouseMonitor<kit::ParentCtrl>::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

AppTimerList::~AppTimerList() {
    // Empties the tree before its row controls are deleted.
    Clear();
    for (AppTimerCtrl* row : rows) delete row;
}

void AppTimerList::Add(const AppTimer& timer) {
    size_t i = 0;
    while (i < rows.size() && rows[i]->timer.time < timer.time) ++i;
    auto* row = new AppTimerCtrl(timer, mode);
    // The same index goes into the vector and the tree, which keeps the two in step.
    rows.insert(rows.begin() + std::ptrdiff_t(i), row);
    Insert(0, int(i), kit::Image(), *row);
    // The deletion removes this row, and this action with it: it works on a copy.
    row->deleteButton.WhenAction = [this, timer] {
        AppTimer deleted = timer;
        WhenDelete(deleted);
    };
    row->rowAction = [this, appid = timer.appid] { WhenGameId(appid); };
}

void AppTimerList::Remove(const AppTimer& timer) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const AppTimer& t = rows[i]->timer;
        if (t.appid == timer.appid && t.time == timer.time && t.type == timer.type && t.tip == timer.tip &&
            t.appname == timer.appname) {
            // Taken out of the tree first, while the row still exists and index i still matches in
            // both.
            FlatList::Remove(GetChild(0, int(i)));
            delete rows[i];
            rows.erase(rows.begin() + std::ptrdiff_t(i));
            // Stops at one match, so an identical second reminder keeps its row.
            return;
        }
    }
}

void AppTimerList::Fill(std::vector<AppTimer> timers) {
    // Add sorts each one in, so the input may come in any order; rows already present stay.
    for (const AppTimer& timer : timers) Add(timer);
}

}  // namespace lobby
