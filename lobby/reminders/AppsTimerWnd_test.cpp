#include "lobby/reminders/AppsTimerWnd.h"

#include <gtest/gtest.h>

#include "lobby/reminders/AppTimerManager.h"
#include "lobby/reminders/SetTimerWindow.h"
#include "lobby/reminders/test/ReminderFixture.h"

namespace lobby {
namespace {

using kit::Time;
using test::Reminder;

// "name count" per row.
std::vector<std::string> Rows(AppsTimerList& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetRowCount(); ++i)
        rows.push_back(std::string(list.GetRow(i).nameLabel.GetText()) + " " + std::string(list.GetRow(i).countLabel.GetText()));
    return rows;
}

class AppsTimerWndTest : public test::ReminderTest {
protected:
    AppsTimerWnd& Open() {
        Windows().OpenAppsTimerWnd();
        return *Windows().GetAppsTimerWnd();
    }
};

// A row per game with waiting reminders, the last game of the user's list at the top; reminders
// of games outside the list get none. The rows follow the store while the window is open.
TEST_F(AppsTimerWndTest, ReminderRows) {
    clock = Time(2021, 6, 1, 12, 0, 0);
    for (int i = 0; i < 3; ++i) store->AddAppTimer(Reminder(101, clock + 60 * (i + 1)));
    store->AddAppTimer(Reminder(102, clock + 30));
    store->AddAppTimer(Reminder(777, clock + 30));
    AppsTimerWnd& w = Open();
    EXPECT_EQ(w.GetCaption(), "查看定时任务");
    EXPECT_EQ(w.GetRect().GetSize(), kit::Size(293, 345));
    EXPECT_EQ(Rows(*w.current), (std::vector<std::string>{"game 102 1个", "game 101 3个"}));
    EXPECT_FALSE(w.IsWithExpired());
    EXPECT_EQ(w.current->GetRect(), kit::RectC(2, 50, 290, 260));
    EXPECT_FALSE(w.clearButton.IsShown());

    AppTimerManager& manager = Windows().StartManager();
    clock += 31;
    manager.Tick();  // game 102's fires
    clock += 30;
    manager.Tick();  // and one of game 101's
    store->AddAppTimer(Reminder(103, clock + 600));
    EXPECT_EQ(Rows(*w.current), (std::vector<std::string>{"game 101 2个", "game 103 1个"}));

    // "查看" opens the game's set-reminder window.
    w.current->SyncTree();
    ClickOn(w, w.current->GetRow(1).link);
    EXPECT_EQ(host.calls, std::vector<std::string>{"timer 103"});
    ASSERT_NE(Windows().GetSetTimerWindow(), nullptr);
    EXPECT_EQ(Windows().GetSetTimerWindow()->Game().id, 103);
}

// Dismissed reminders: one expired row per game with its number of marks, "进入" opens the game
// and clears its marks, "清除过期任务" empties the section; a later mark shows it again.
TEST_F(AppsTimerWndTest, ExpiredSection) {
    store->SetReminderMark(103, true);
    store->SetReminderMark(101, true);
    store->SetReminderMark(103, true);
    store->SetReminderMark(999, true);  // not one of the user's games
    AppsTimerWnd& w = Open();
    EXPECT_TRUE(w.IsWithExpired());
    EXPECT_EQ(w.current->GetRect(), kit::RectC(2, 50, 290, 170));
    EXPECT_EQ(w.expired->GetRect(), kit::RectC(2, 245, 290, 65));
    EXPECT_EQ(w.sectionLabel.GetText(), "过期任务");
    EXPECT_TRUE(w.clearButton.IsShown());
    EXPECT_EQ(Rows(*w.expired), (std::vector<std::string>{"星海传说 1个", "梦幻西游 2个"}));
    ASSERT_EQ(w.expired->GetRow(0).link.GetText(), "进入");

    w.expired->SyncTree();
    ClickOn(w, w.expired->GetRow(1).link);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"url http://g.site.test/103/ 0 0", "mark 103 off"}));
    EXPECT_EQ(Rows(*w.expired), std::vector<std::string>{"星海传说 1个"});
    EXPECT_TRUE(w.clearButton.IsShown()) << "marks are left";

    ClickOn(w, w.clearButton);
    EXPECT_TRUE(store->timerMarks.empty());
    EXPECT_EQ(w.expired->GetRowCount(), 0);
    EXPECT_FALSE(w.clearButton.IsShown());

    Windows().OnAppTimerMark(102, true);
    Windows().OnAppTimerMark(102, true);
    EXPECT_TRUE(w.clearButton.IsShown());
    EXPECT_EQ(Rows(*w.expired), std::vector<std::string>{"三国风云 2个"});
    Windows().OnAppTimerMark(102, false);
    EXPECT_FALSE(w.IsWithExpired());
    EXPECT_FALSE(w.clearButton.IsShown());
    EXPECT_FALSE(w.expired->IsShown()) << "not left under the taller list";
    EXPECT_EQ(w.current->GetRect(), kit::RectC(2, 50, 290, 260));
}

// At most one window of each kind: opening another replaces it; closing lets it go.
TEST_F(AppsTimerWndTest, OneAtATime) {
    Open();
    kit::Ptr<AppsTimerWnd> first = Windows().GetAppsTimerWnd();
    Open();
    Pass(10);
    EXPECT_EQ(first.Get(), nullptr);
    AppsTimerWnd& w = *Windows().GetAppsTimerWnd();
    ClickOn(w, w.okButton);
    Pass(10);
    EXPECT_EQ(Windows().GetAppsTimerWnd(), nullptr);
}

}  // namespace
}  // namespace lobby
