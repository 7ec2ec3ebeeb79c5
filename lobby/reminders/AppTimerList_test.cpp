/*
 * Checks the reminder list's order, its removal rules, the texts of a row and its handling of real
 * clicks and wheel turns. The first tests work on the list alone; the later ones put it into a
 * test window, one of them together with a store whose removal notice drives the list as it would
 * in use.
 */
#include "lobby/reminders/AppTimerList.h"

#include <gtest/gtest.h>

#include "kit/ctrls/test/Paint.h"
#include "lobby/store/DataManager.h"

namespace lobby {
namespace {

using kit::Time;

AppTimer Reminder(const Time& due, std::string tip = "tip", int appid = 7) {
    return AppTimer{appid, due, 0, std::move(tip), "星海传说"};
}

// Besides collecting the texts, checks for each row that the vector and the tree agree on its
// index.
std::vector<std::string> Tips(AppTimerList& list) {
    std::vector<std::string> tips;
    for (int i = 0; i < list.GetRowCount(); ++i) {
        EXPECT_EQ(list.GetCtrl(list.GetChild(0, i)), &list.GetRow(i)) << "row " << i << " is tree item " << i;
        tips.push_back(list.GetRow(i).timer.tip);
    }
    return tips;
}

TEST(AppTimerList, RowsInOrderOfDueTime) {
    AppTimerList list;
    Time day(2021, 6, 1);
    list.Fill({Reminder(day + 10 * 3600, "10:00"), Reminder(day + 9 * 3600, "09:00"), Reminder(day + 11 * 3600, "11:00")});
    EXPECT_EQ(Tips(list), (std::vector<std::string>{"09:00", "10:00", "11:00"}));
    list.Add(Reminder(day + 10 * 3600, "10:00 later"));  // an equal time goes before
    EXPECT_EQ(Tips(list), (std::vector<std::string>{"09:00", "10:00 later", "10:00", "11:00"}));

    // The time matches two rows but the text neither, so nothing may go.
    list.Remove(Reminder(day + 10 * 3600, "no such text"));
    EXPECT_EQ(list.GetRowCount(), 4);
    list.Remove(Reminder(day + 10 * 3600, "10:00"));
    EXPECT_EQ(Tips(list), (std::vector<std::string>{"09:00", "10:00 later", "11:00"}));
}

TEST(AppTimerList, OneOfTwoIdenticalRemindersGoes) {
    AppTimerList list;
    Time due(2021, 6, 1, 12, 0, 0);
    list.Add(Reminder(due));
    list.Add(Reminder(due));
    list.Remove(Reminder(due));
    EXPECT_EQ(list.GetRowCount(), 1);
}

TEST(AppTimerList, RowShowsDateTimeAndCutText) {
    std::string text;
    for (int i = 0; i < 45; ++i) text += "字";
    AppTimerCtrl row(Reminder(Time(2010, 3, 2, 7, 5, 9), text), 1);
    EXPECT_EQ(row.dateLabel.GetText(), "2010-03-02");
    EXPECT_EQ(row.timeLabel.GetText(), "07:05:09");
    // The 45 characters are cut to seven and dots in the label, while the tooltip holds them
    // wrapped into three lines.
    EXPECT_EQ(row.textLabel.GetText(), "字字字字字字字...");
    std::string tip = row.textLabel.GetTip();
    EXPECT_EQ(std::count(tip.begin(), tip.end(), '\n'), 2);
    EXPECT_EQ(row.nameLabel.GetText(), "");
    EXPECT_EQ(row.deleteButton.GetRect(), kit::RectC(313, 10, 8, 8));
}

// A click on a row's delete button asks the store to remove the reminder; the store's notice
// takes the row away while its button is still handling the click.
TEST(AppTimerList, DeleteButtonRemovesThroughTheStore) {
    struct Window : sigslot::has_slots<> {
        kit::test::Window w{kit::Size(353, 100)};
        DataManager store{"12345"};
        AppTimerList list;
        void OnRemoved(const AppTimer& t) { list.Remove(t); }
    } f;
    f.w.win << f.list.SizePos();
    f.list.WhenDelete = [&](const AppTimer& t) { f.store.RemoveAppTimer(t); };
    f.store.SignalTimerRemoved.connect(&f, &Window::OnRemoved);
    Time due(2021, 6, 1, 12, 0, 0);
    for (int i = 0; i < 3; ++i) {
        // Store and list are filled separately, since only the store's removal signal is connected
        // to the list.
        f.store.AddAppTimer(Reminder(due + i * 60, "r" + std::to_string(i)));
        f.list.Add(Reminder(due + i * 60, "r" + std::to_string(i)));
    }
    f.w.Open();
    f.list.SyncTree();
    // Rows are 22 high and the button covers 313 to 321 across and 10 to 18 down, so its centre in
    // the second row is at 317, 36.
    f.w.Click(kit::Point(317, 22 + 14));  // the second row's button
    EXPECT_EQ(Tips(f.list), (std::vector<std::string>{"r0", "r2"}));
    ASSERT_EQ(f.store.FindAppTimers(7)->size(), 2u);
    // The store has lost the middle reminder too, not just the list its row.
    EXPECT_EQ(f.store.FindAppTimers(7)->at(1).tip, "r2");
}

// No vertical scroll bar: the wheel over a row scrolls the list, once per turn.
TEST(AppTimerList, WheelOverARowScrollsTheList) {
    kit::test::Window w(kit::Size(353, 100));
    AppTimerList list;
    w.win << list.SizePos();
    // Twenty rows of 22 make 440, far more than the window's height of 100, so there is room for
    // two turns.
    for (int i = 0; i < 20; ++i) list.Add(Reminder(Time(2021, 6, 1, 12, i, 0)));
    w.Open();
    list.SyncTree();
    EXPECT_FALSE(list.GetScrollBars().y.IsShown());
    EXPECT_EQ(list.GetScroll(), 0);
    w.Wheel(kit::Point(100, 30), -120);
    int once = list.GetScroll();
    EXPECT_GT(once, 0);
    w.Wheel(kit::Point(100, 30), -120);
    // Exactly double: a turn handled by both the row and the list would not be told apart by the
    // first check, which asks just for some movement.
    EXPECT_EQ(list.GetScroll(), 2 * once);
    EXPECT_FALSE(list.GetScrollBars().y.IsShown());
}

}  // namespace
}  // namespace lobby
