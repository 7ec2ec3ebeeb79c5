#include "lobby/reminders/SetTimerWindow.h"

#include <gtest/gtest.h>

#include "lobby/reminders/AppTimerManager.h"
#include "lobby/reminders/test/ReminderFixture.h"
#include "lobby/stat/LobbyStatToolWithTime.h"

namespace lobby {
namespace {

using kit::Time;
using test::Reminder;

class SetTimerWindowTest : public test::ReminderTest {
protected:
    SetTimerWindow& Open(int appid = 101) {
        Windows().OpenAppTimer(appid);
        SetTimerWindow& w = *Windows().GetSetTimerWindow();
        w.showError = [this](const char* message) { errors.push_back(message); };
        Pass(10);  // the posted focus
        return w;
    }
    std::vector<std::string> History() {
        std::vector<std::string> texts;
        store->LoadRemindTexts(texts);
        return texts;
    }
    size_t Waiting(int appid) {
        auto* list = store->FindAppTimers(appid);
        return list ? list->size() : 0;
    }
    std::vector<std::string> errors;
};

TEST_F(SetTimerWindowTest, BuiltForTheGame) {
    clock = Time(2021, 6, 1, 12, 0, 0);
    store->AddAppTimer(Reminder(101, clock + 7200, "later"));
    store->AddAppTimer(Reminder(102, clock + 60, "other game"));
    store->AddAppTimer(Reminder(101, clock + 3600, "sooner"));
    SetTimerWindow& w = Open();
    EXPECT_EQ(w.GetCaption(), "官方定时提醒");
    EXPECT_TRUE(w.IsTopMost());
    EXPECT_TRUE(w.IsToolWindow());
    EXPECT_EQ(w.GetRect().GetSize(), kit::Size(377, 338));
    EXPECT_EQ(w.gameName.GetText(), "星海传说");
    ASSERT_EQ(w.list->GetRowCount(), 2);
    EXPECT_EQ(w.list->GetRow(0).timer.tip, "sooner");
    EXPECT_EQ(w.list->GetRect(), kit::RectC(12, 95, 353, 100));
    EXPECT_EQ(w.tipBox.GetRect(), kit::RectC(10, 274, 318, 22));
    EXPECT_EQ(w.addButton.GetRect(), kit::RectC(377 - 178 - 82, 338 - 3 - 20, 82, 20));
    EXPECT_FALSE(w.addButton.IsEnabled());
    EXPECT_EQ(w.hours.GetText(), kit::ToUtf16("0"));
    EXPECT_EQ(w.counter.GetText(), "(0/30)");
    EXPECT_TRUE(w.hours.HasFocus());
    EXPECT_EQ(statTool.counters["app_timer-101"], "1");

    // A game missing from the user's games: its id and no name.
    Windows().OpenAppTimer(555);
    EXPECT_EQ(Windows().GetSetTimerWindow()->Game().id, 555);
    EXPECT_EQ(Windows().GetSetTimerWindow()->gameName.GetText(), "");
}

TEST_F(SetTimerWindowTest, WithoutStoreOnlyTheFrame) {
    SetTimerWindow w(test::Game(101, "星海传说"), nullptr, &host);
    EXPECT_EQ(w.list, nullptr);
    EXPECT_EQ(w.gameName.GetParent(), nullptr);
    w.OnAdd();
}

// The add button: the time as typed, the refusals with their messages; every attempt records
// the text and sets both boxes back to 0.
TEST_F(SetTimerWindowTest, AddingAReminder) {
    struct Case {
        const char *hours, *minutes;
        const char* error;  // null: accepted
        kit::int64 after;
    } cases[] = {
        {"0", "1", nullptr, 60},
        {"1000", "59", nullptr, 1000 * 3600 + 59 * 60},
        {"2", "0", nullptr, 7200},
        {"0", "0", "您输入的提醒时间不能为0时0分!", 0},
        {"1001", "0", "您输入的提醒时间超过限制!", 0},
        {"0", "60", "您输入的提醒时间超过限制!", 0},
        {"", "5", "您输入的提醒时间超过限制!", 0},
        {"3", "", "您输入的提醒时间超过限制!", 0},
    };
    clock = Time(2021, 6, 1, 12, 0, 17);
    SetTimerWindow& w = Open();
    int n = 0;
    for (const Case& c : cases) {
        std::string tip = "text " + std::to_string(n++);
        clock += 1;
        errors.clear();
        size_t before = Waiting(101);
        w.hours.SetText(c.hours);
        w.minutes.SetText(c.minutes);
        w.tipBox.SetText(tip);
        w.OnAdd();
        EXPECT_EQ(History().front(), tip) << c.hours << ":" << c.minutes;
        EXPECT_EQ(w.hours.GetText(), kit::ToUtf16("0"));
        EXPECT_EQ(w.minutes.GetText(), kit::ToUtf16("0"));
        if (c.error) {
            EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.hours << ":" << c.minutes;
            EXPECT_EQ(Waiting(101), before);
            EXPECT_EQ(w.tipBox.GetText(), tip) << "a refused reminder keeps its text";
            continue;
        }
        EXPECT_TRUE(errors.empty());
        ASSERT_EQ(Waiting(101), before + 1);
        const AppTimer& added = store->FindAppTimers(101)->back();
        EXPECT_EQ(added.time, clock + c.after);
        EXPECT_EQ(added.tip, tip);
        EXPECT_EQ(added.appname, "星海传说");
        EXPECT_EQ(w.tipBox.GetText(), "");
    }
    EXPECT_EQ(w.list->GetRowCount(), 3);
}

// The add button follows the time every half second; the OK button adds a valid time and closes
// in every case.
TEST_F(SetTimerWindowTest, ButtonsFollowTheTime) {
    clock = Time(2021, 6, 1, 12, 0, 0);
    SetTimerWindow& w = Open();
    struct Step {
        const char *hours, *minutes;
        bool enabled;
    } steps[] = {{"0", "0", false}, {"0", "1", true}, {"1001", "1", false}, {"", "1", false}, {"1000", "0", true}};
    for (const Step& s : steps) {
        w.hours.SetText(s.hours);
        w.minutes.SetText(s.minutes);
        Pass(500);
        EXPECT_EQ(w.addButton.IsEnabled(), s.enabled) << s.hours << ":" << s.minutes;
    }

    w.hours.SetText("0");
    w.minutes.SetText("0");
    ClickOn(w, w.okButton);
    Pass(10);
    EXPECT_EQ(Windows().GetSetTimerWindow(), nullptr) << "closed";
    EXPECT_EQ(Waiting(101), 0u);
    EXPECT_TRUE(errors.empty());

    SetTimerWindow& again = Open();
    again.minutes.SetText("5");
    ClickOn(again, again.okButton);
    Pass(10);
    EXPECT_EQ(Windows().GetSetTimerWindow(), nullptr);
    EXPECT_EQ(Waiting(101), 1u);
}

// Enter in the text box: nothing on an empty box; with a text, the add button's action when the
// last check enabled it, else the OK button's.
TEST_F(SetTimerWindowTest, EnterInTheTextBox) {
    clock = Time(2021, 6, 1, 12, 0, 0);
    SetTimerWindow& w = Open();
    w.minutes.SetText("1");
    Pass(500);
    w.tipBox.edit.SetFocus();
    HostOf(w).SendKey(kit::K_ENTER);
    EXPECT_EQ(Waiting(101), 0u);
    EXPECT_TRUE(History().empty());
    Type(w, "go");
    HostOf(w).SendKey(kit::K_ENTER);
    EXPECT_EQ(Waiting(101), 1u);
    EXPECT_EQ(History().front(), "go");

    Pass(500);  // the boxes are back at 0: the add button is off, Enter reaches the OK button
    Type(w, "x");
    HostOf(w).SendKey(kit::K_ENTER);
    Pass(10);
    EXPECT_EQ(Windows().GetSetTimerWindow(), nullptr);
    EXPECT_EQ(Waiting(101), 1u);
}

// Typing into the text box: the counter and the cut at 30 counted characters.
TEST_F(SetTimerWindowTest, ThirtyCharacters) {
    SetTimerWindow& w = Open();
    w.tipBox.edit.SetFocus();
    Type(w, std::string(59, 'a'));
    EXPECT_EQ(w.counter.GetText(), "(30/30)");
    Type(w, "bc");
    EXPECT_EQ(w.tipBox.GetText(), std::string(59, 'a') + "b");
    EXPECT_EQ(w.counter.GetText(), "(30/30)");
    w.OnDeleteTip();
    EXPECT_EQ(w.tipBox.GetText(), "");
    EXPECT_EQ(w.counter.GetText(), "(0/30)");
    std::string han;
    for (int i = 0; i < 31; ++i) han += "字";
    Type(w, han);
    EXPECT_EQ(kit::ToUtf16(w.tipBox.GetText()).size(), 30u);
}

// The list follows the store: a row's delete button removes the reminder from both, a reminder
// that fires leaves the list, one set for the game joins it.
TEST_F(SetTimerWindowTest, ListFollowsTheStore) {
    clock = Time(2021, 6, 1, 12, 0, 0);
    store->AddAppTimer(Reminder(101, clock + 60, "a"));
    store->AddAppTimer(Reminder(101, clock + 120, "b"));
    store->AddAppTimer(Reminder(101, clock + 180, "c"));
    SetTimerWindow& w = Open();
    w.list->SyncTree();
    ClickOn(w, w.list->GetRow(1).deleteButton);
    ASSERT_EQ(w.list->GetRowCount(), 2);
    EXPECT_EQ(w.list->GetRow(1).timer.tip, "c");
    EXPECT_EQ(Waiting(101), 2u);

    AppTimerManager& manager = Windows().StartManager();
    clock += 61;
    manager.Tick();
    ASSERT_EQ(w.list->GetRowCount(), 1);
    EXPECT_EQ(w.list->GetRow(0).timer.tip, "c");

    w.minutes.SetText("1");
    w.tipBox.SetText("d");
    w.OnAdd();
    ASSERT_EQ(w.list->GetRowCount(), 2);
    EXPECT_EQ(w.list->GetRow(0).timer.tip, "d");
}

// "查看所有定时" opens the view-reminders window through the client; the cancel button closes.
TEST_F(SetTimerWindowTest, ViewAllAndCancel) {
    SetTimerWindow& w = Open();
    ClickOn(w, w.viewAll);
    EXPECT_EQ(host.calls, std::vector<std::string>{"all"});
    EXPECT_NE(Windows().GetAppsTimerWnd(), nullptr);
    ClickOn(w, w.cancelButton);
    Pass(10);
    EXPECT_EQ(Windows().GetSetTimerWindow(), nullptr);
}

}  // namespace
}  // namespace lobby
