/*
 * Checks the rows' order and counts through their label texts, then the two links through real
 * clicks in a window. The counting tests pass a null owner, since they click no link. The click
 * test uses a host that records its calls as text and can run a callback during a mark call, which
 * lets it delete a row in the middle of that row's own click.
 */
#include "lobby/reminders/AppsTimerList.h"

#include <gtest/gtest.h>

#include "kit/ctrls/test/Paint.h"
#include "lobby/reminders/ReminderHost.h"

namespace lobby {
namespace {

AppTimer Reminder(int appid, int minute = 0) {
    return AppTimer{appid, kit::Time(2021, 6, 1, 12, minute, 0), 0, "tip", "game " + std::to_string(appid)};
}
AppItem Game(int id) { return AppItem{id, "", "", "game " + std::to_string(id), "http://g.site.test/" + std::to_string(id) + "/"}; }

// "name count" per row.
std::vector<std::string> Rows(AppsTimerList& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetRowCount(); ++i)
        rows.push_back(std::string(list.GetRow(i).nameLabel.GetText()) + " " + std::string(list.GetRow(i).countLabel.GetText()));
    return rows;
}

struct Host : ReminderHost {
    std::vector<std::string> calls;
    // Runs inside OnAppTimerMark, after the call is recorded; left unset, it does nothing.
    std::function<void(int, bool)> onMark;
    void OpenAppTimer(int appid) override { calls.push_back("timer " + std::to_string(appid)); }
    void OpenAppsTimerWnd() override { calls.push_back("all"); }
    void OpenUrl(const std::string& url, int kind, int flag) override {
        calls.push_back("url " + url + " " + std::to_string(kind) + " " + std::to_string(flag));
    }
    void OnAppTimerMark(int appid, bool on) override {
        calls.push_back("mark " + std::to_string(appid) + (on ? " on" : " off"));
        if (onMark) onMark(appid, on);
    }
};

TEST(AppsTimerList, ReminderRowsCountPerGame) {
    AppsTimerList list;
    // Three reminders of one game make one row with count 3. The next call puts game 2 above it,
    // and the empty vector adds nothing.
    list.AddTimers({Reminder(1), Reminder(1, 5), Reminder(1, 9)}, nullptr);
    list.AddTimers({Reminder(2)}, nullptr);
    list.AddTimers({}, nullptr);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"game 2 1个", "game 1 3个"}));
    EXPECT_EQ(list.GetRow(1).reminder.time.minute, 9) << "the game's last reminder";

    // Game 1 drops from 3 to 2 and game 2 loses its row. Game 3 then goes to the end, game 1 is
    // back at 3, and game 9 has no row to change.
    list.RemoveTimer(Reminder(1));
    list.RemoveTimer(Reminder(2));
    list.AddTimer(Reminder(3), nullptr);
    list.AddTimer(Reminder(1), nullptr);
    list.RemoveTimer(Reminder(9));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"game 1 3个", "game 3 1个"}));
}

TEST(AppsTimerList, ExpiredRowsCountMarks) {
    AppsTimerList list;
    list.AddExpired(Game(4), nullptr);
    list.AddExpired(Game(5), nullptr);
    list.AddExpired(Game(4), nullptr);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"game 4 2个", "game 5 1个"}));
    EXPECT_EQ(list.GetRow(0).link.GetText(), "进入");
    // Takes the whole row although its count is 2, where RemoveTimer would have counted it down to
    // 1.
    list.RemoveExpired(Game(4));
    EXPECT_EQ(Rows(list), std::vector<std::string>{"game 5 1个"});
}

// "查看" opens the game's set-reminder window; "进入" opens the game, then clears its marks,
// which takes the row away while its link handles the click.
TEST(AppsTimerList, Links) {
    kit::test::Window w(kit::Size(290, 100));
    AppsTimerList current, expired;
    w.win << current.LeftPos(0, 290).TopPos(0, 50) << expired.LeftPos(0, 290).TopPos(50, 50);
    Host host;
    // Stands in for the client: clearing the marks deletes the row whose click handler is still
    // running.
    host.onMark = [&](int appid, bool) { expired.RemoveExpired(Game(appid)); };
    current.AddTimers({Reminder(8)}, &host);
    expired.AddExpired(Game(6), &host);
    w.Open();
    current.SyncTree();
    expired.SyncTree();
    EXPECT_EQ(current.GetRow(0).GetRect().Width(), AppsTimerListCtrl::kWidth);
    EXPECT_FALSE(current.GetScrollBars().x.IsShown()) << "a row wider than the list is cut, not scrolled";
    // The link spans x 230 to 260 in a row 22 high, so (240, 11) hits the upper list's first row.
    // The lower list starts at y 50, which makes its first row's point (240, 61).
    w.Click(kit::Point(240, 11));
    w.Click(kit::Point(240, 61), 3000);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"timer 8", "url http://g.site.test/6/ 0 0", "mark 6 off"}));
    EXPECT_EQ(expired.GetRowCount(), 0);
}

}  // namespace
}  // namespace lobby
