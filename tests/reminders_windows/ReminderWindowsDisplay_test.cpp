/*
 * Drives the reminder windows on a real X display with synthetic clicks and keys, while the time
 * of day comes from a variable that the tests move by hand. Each test builds its own session in a
 * temporary folder and acts on the window. It then waits for the visible result, because X events
 * arrive some time after they are sent. Pictures of the windows are saved along the way.
 */
#include <gtest/gtest.h>
// X11 names before the kit's own Display.
#include "tests/support/XDisplay.h"
#include <cstdlib>
#include "ctrls/prompt/Prompt.h"
#include "kit/core/TimeCallback.h"
#include "kit/image/PNGEncoder.h"
#include "lobby/reminders/AppsTimerWnd.h"
#include "lobby/reminders/SetTimerWindow.h"
#include "tests/reminders_windows/ExampleSession.h"
#include "tests/support/TempDir.h"

using namespace kit;
using kit::test::WaitFor;

namespace {

// Without LOBBY_BINARY_DIR the picture goes to the current directory.
void Save(const Image& shot, const char* name) {
    const char* dir = std::getenv("LOBBY_BINARY_DIR");
    String path = String(dir ? dir : ".") + "/" + name;
    EXPECT_TRUE(PNGEncoder().SaveFile(path, shot)) << path;
}

// A session on a fake wall clock, with the fired reminders recorded instead of prompted.
struct Session {
    // Declared before session so that it outlives it: the session's destructor still saves the
    // store.
    testsupport::TempDir folder{"reminders-display"};
    lobby::example::ExampleSession session{folder.path.string()};
    kit::Time now{2021, 6, 1, 12, 0, 0};
    std::vector<lobby::AppTimer> fired;

    Session() {
        // The clock reads now at each call, so a test advances time just by changing now.
        session.windows->SetClock([this] { return now; });
        session.showFired = [this](const lobby::AppTimer& t) { fired.push_back(t); };
    }
    lobby::SetTimerWindow& OpenSetTimer(kit::test::XDisplay& x, int appid = 101) {
        session.OpenAppTimer(appid);
        lobby::SetTimerWindow& w = *session.windows->GetSetTimerWindow();
        // Keys go to whatever has the focus, so typing has to wait until the window is open and
        // its first box has it.
        EXPECT_TRUE(WaitFor([&] { return w.IsOpen() && w.hours.HasFocus(); }));
        kit::test::Settle(*x);
        return w;
    }
};

// Clears up to three characters from the end, then types the digit. In a box holding "0" the spare
// backspaces find nothing to delete; a text longer than three would keep its beginning.
void Replace(kit::test::XDisplay& x, Ctrl& box, KeySym digit) {
    x.Click(box.GetScreenRect().CenterPoint());
    x.Key(XK_End);
    x.Key(XK_BackSpace);
    x.Key(XK_BackSpace);
    x.Key(XK_BackSpace);
    x.Key(digit);
}

}  // namespace

// A user sets a one-minute reminder with the keyboard and the mouse; it fires a minute later.
TEST(ReminderWindowsDisplay, SetByHandFiresInAMinute) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    Session s;
    lobby::SetTimerWindow& w = s.OpenSetTimer(x);
    Replace(x, w.minutes, XK_1);
    x.Click(w.tipBox.edit.GetScreenRect().CenterPoint());
    for (KeySym k : {XK_q, XK_i, XK_a, XK_n, XK_d, XK_a, XK_o}) x.Key(k);
    ASSERT_TRUE(WaitFor([&] { return w.addButton.IsEnabled() && w.tipBox.GetText() == "qiandao"; }));
    // Seven Latin letters count as 4: two make one unit, and the odd one is rounded up.
    EXPECT_EQ(w.counter.GetText(), "(4/30)");
    kit::test::Settle(*x);
    Save(CaptureScreen(w.GetScreenRect()), "reminders_settimer_window.png");

    x.Click(w.addButton.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return w.list->GetRowCount() == 1; }));
    // Refers into the list's row, which goes away when the reminder fires, so it is read before
    // the clock moves.
    const lobby::AppTimer& set = w.list->GetRow(0).timer;
    EXPECT_EQ(set.time, s.now + 60);
    EXPECT_EQ(set.tip, "qiandao");
    EXPECT_EQ(w.minutes.GetText(), ToUtf16("0"));

    // Set at 12:00:00, the reminder is due at 12:01:00. At exactly that time it must still be
    // silent; one second later, at 12:01:01, it fires.
    s.now += 60;
    kit::test::Settle(*x);
    EXPECT_TRUE(s.fired.empty()) << "not in its due second";
    s.now += 1;
    ASSERT_TRUE(WaitFor([&] { return !s.fired.empty(); }));
    EXPECT_EQ(s.fired[0].tip, "qiandao");
    EXPECT_TRUE(WaitFor([&] { return w.list->GetRowCount() == 0; }));
    x.Click(w.cancelButton.GetScreenRect().CenterPoint());
    // Once the manager has dropped the window, w must not be used any more.
    EXPECT_TRUE(WaitFor([&] { return s.session.windows->GetSetTimerWindow() == nullptr; }));
}

// Typed pinyin brings up the texts used before; Down and Enter take one. "查看所有定时" opens the
// overview, whose "进入" enters an expired game.
TEST(ReminderWindowsDisplay, SuggestionsAndOverview) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    Session s;
    for (const char* text : {"领体力", "打副本", "领工资"}) {
        // Each text gets its own second, 12:00:01 to 12:00:03, so no two share a time of use. The
        // store has its own clock, apart from the one given to the windows.
        s.now += 1;
        s.session.store->SetClock([&s] { return s.now; });
        s.session.store->AddRemindText(text);
    }
    s.session.store->AddAppTimer(lobby::AppTimer{102, s.now + 3600, 0, "攻城", "三国风云"});
    // Marks game 103 as expired directly, with no reminder to wait for; the overview's single
    // expired row comes from this.
    s.session.windows->OnAppTimerMark(103, true);
    lobby::SetTimerWindow& w = s.OpenSetTimer(x);
    x.Click(w.tipBox.edit.GetScreenRect().CenterPoint());
    x.Key(XK_l);
    // "l" matches 领体力 and 领工资, whose pinyin begins with it, but not 打副本: two rows of the three
    // texts.
    ASSERT_TRUE(WaitFor([&] { return w.tipBox.IsPopUpOpen() && w.tipBox.popup.list.GetRowCount() == 2; }));
    kit::test::Settle(*x);
    // The union of both rectangles, so the picture holds the pop-up even where it reaches past the
    // window.
    Rect both = w.GetScreenRect() | w.tipBox.popup.GetScreenRect();
    Save(CaptureScreen(both), "reminders_suggestions.png");
    EXPECT_TRUE(w.tipBox.edit.HasFocus()) << "the pop-up takes no focus";
    x.Key(XK_Down);
    x.Key(XK_Return);
    ASSERT_TRUE(WaitFor([&] { return w.tipBox.GetText() == "领体力"; }));
    EXPECT_TRUE(WaitFor([&] { return !w.tipBox.IsPopUpOpen(); }));

    x.Click(w.viewAll.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return s.session.windows->GetAppsTimerWnd() && s.session.windows->GetAppsTimerWnd()->IsOpen(); }));
    lobby::AppsTimerWnd& all = *s.session.windows->GetAppsTimerWnd();
    // The row may exist before its link is laid out, and the click below needs the link's place on
    // screen.
    ASSERT_TRUE(WaitFor([&] { return all.expired->GetRowCount() == 1 && all.expired->GetRow(0).link.IsVisible(); }));
    kit::test::Settle(*x);
    Save(CaptureScreen(all.GetScreenRect()), "reminders_overview.png");
    x.Click(all.expired->GetRow(0).link.GetScreenRect().CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return all.expired->GetRowCount() == 0; }));
    // The session's OpenUrl merely records the address, so entering the game shows up here as
    // 103's page.
    EXPECT_EQ(s.session.lastUrl, "http://g.site.test/103/");
    EXPECT_FALSE(all.clearButton.IsShown());
}

// A refused time shows the error prompt above the top-most window; answering it sets the boxes
// back to 0.
TEST(ReminderWindowsDisplay, RefusedTimeAsksAboveTheWindow) {
    SKIP_WITHOUT_DISPLAY();
    kit::test::XDisplay x;
    Session s;
    lobby::SetTimerWindow& w = s.OpenSetTimer(x);
    Replace(x, w.minutes, XK_7);
    // A second 7 makes 77, past the 59 minutes of an hour.
    x.Key(XK_7);
    ASSERT_TRUE(WaitFor([&] { return w.minutes.GetText() == ToUtf16("77"); }));
    bool shown = false;
    // OnAdd below does not return until its prompt is answered, so the answer has to come from a
    // timer set beforehand. The negative delay repeats the check every 30 ms. It waits for the
    // prompt to be in the foreground, where Return reaches it, and sets shown before settling so
    // that a nested run sends no second key.
    kit::SetTimeCallback(-30, [&] {
        for (Ctrl* c : Ctrl::GetTopCtrls())
            if (auto* d = dynamic_cast<ctrls::PromptDlgWnd__*>(c); d && d->IsForeground() && !shown) {
                shown = true;
                kit::test::Settle(*x);
                Save(CaptureScreen(w.GetScreenRect()), "reminders_refused_time.png");
                x.Key(XK_Return);
            }
    }, &shown);
    int bound = 0;
    // If the prompt is never answered, this breaks it off after 15 seconds, and the test fails on
    // shown instead of hanging.
    kit::SetTimeCallback(15000, [] {
        for (Ctrl* c : Ctrl::GetTopCtrls())
            if (auto* d = dynamic_cast<ctrls::PromptDlgWnd__*>(c)) d->Break(-99);
    }, &bound);
    w.OnAdd();  // the add button's action, as when it is pressed before the half-second check
    // Both callbacks are stopped before the test ends, as the first holds references to its local
    // variables; the addresses of shown and bound serve as their ids.
    kit::KillTimeCallback(&shown);
    kit::KillTimeCallback(&bound);
    EXPECT_TRUE(shown);
    EXPECT_EQ(w.minutes.GetText(), ToUtf16("0"));
    EXPECT_EQ(w.list->GetRowCount(), 0);
}
