/*
 * Exercises the reminder window, and the client-side holder that opens it, on a headless host with
 * a hand-driven clock and a sound player that just records paths. The fixture's callbacks write
 * each join, dismissal and close into one list of strings, so a test can check their order as well
 * as their number. Time moves only through Pass, which makes the 4 s page turns and the 40 s close
 * exact.
 */
#include "lobby/reminderpopup/TipWindow.h"

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"
#include "lobby/reminderpopup/ReminderPopUp.h"
#include "sys/sound/SoundPlayer.h"

namespace lobby {
namespace {

struct RecordingPlayer : sys::SoundPlayer {
    std::vector<std::string> played;
    void PlayFile(const std::string& path) override { played.push_back(path); }
};

class TipWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        // The clock reads a member of the fixture, so TearDown has to take it out again before the
        // fixture goes.
        kit::SetTimeCallbackClock([this] { return ms; });
        sys::SetSoundPlayer(&player);
        qvbase::Config::Instance().Set(qvbase::kRunBin.key, "/opt/lobby");
        qvbase::Config::Instance().Set(qvbase::kTimeRemindOn.key, true);
    }
    void TearDown() override {
        // The window goes first, while the player and the clock it was built with are still
        // installed; then the deletions that were put off are carried out.
        window.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        sys::SetSoundPlayer(nullptr);
        kit::SetTimeCallbackClock(nullptr);
    }
    void Pass(int milliseconds) {
        // Small steps let timers with different due times fire in their real order; a single jump
        // would make them all due together. A span that is no multiple of 100 is rounded up.
        for (int step = 0; step < milliseconds; step += 100) {
            ms += 100;
            kit::ProcessTimeCallbacks();
        }
    }
    TipWindow& Open(int id = 1, const char* tip = "tip 1") {
        // A second Open destroys the previous window without closing it, so that one's reminders
        // are not reported as dismissed.
        window = std::make_unique<TipWindow>(id, "", "game 1", "due", tip, "06-01 12:00");
        window->WhenDismiss = [this](int id, bool on) { events.push_back("dismiss " + std::to_string(id) + (on ? " on" : " off")); };
        window->WhenJoin = [this](int id) { events.push_back("join " + std::to_string(id)); };
        window->WhenClose = [this] { events.push_back("close"); };
        window->Open();
        return *window;
    }
    void Add(int id) {
        std::string n = std::to_string(id);
        window->AddReminder(id, "", ("game " + n).c_str(), "due", ("tip " + n).c_str(), "06-01 12:00");
    }
    // A dash stands for the hidden page label, which is how a single reminder looks.
    std::string Page() const { return window->pageText.IsShown() ? std::string(window->pageText.GetText()) : "-"; }

    RecordingPlayer player;
    std::unique_ptr<TipWindow> window;
    std::vector<std::string> events;
    kit::dword ms = 1000;
};

TEST_F(TipWindowTest, WindowAndFirstReminder) {
    TipWindow& w = Open(7, "");
    EXPECT_EQ(w.GetCaption(), "定时提醒");
    EXPECT_TRUE(w.IsTopMost());
    EXPECT_TRUE(w.IsToolWindow());
    EXPECT_FALSE(w.IsSizeable());
    EXPECT_FALSE(w.IsActivateOnOpen()) << "a pop-up never takes the keyboard from a game";
    EXPECT_EQ(w.GetStdSize(), kit::Size(342, 166));
    EXPECT_EQ(w.name.GetText(), "game 1");
    EXPECT_EQ(w.timeText.GetText(), "06-01 12:00");
    EXPECT_EQ(w.text.Get().GetPlainText(), "您设置的定时提醒已到。") << "an empty tip shows the fixed text";
    // Left edge 257: 342 less the margin of 15 and the width of 70.
    EXPECT_EQ(w.enter.GetRect(), kit::RectC(342 - 15 - 70, 48, 70, 23));
    EXPECT_EQ(w.text.GetRect(), kit::Rect(36, 84, 342 - 16, 166 - 32));
    EXPECT_EQ(Page(), "-");
    EXPECT_FALSE(w.previous.IsShown());
}

// Pages turn every 4 s up to the last; each arrival moves the close to 40 s after it; closing
// dismisses every reminder still held, in order, and then reports the close.
TEST_F(TipWindowTest, PagingAndClosing) {
    Open(1);
    Pass(1000);
    Add(2);
    Pass(1000);
    Add(3);
    // 2 s have passed, short of the first page turn at 4 s, so the arrivals changed the total and
    // not the page.
    EXPECT_EQ(Page(), "1/3");
    EXPECT_EQ(window->pageText.GetRect().right, 342 - 121);
    Pass(2000);
    EXPECT_EQ(Page(), "2/3");
    EXPECT_EQ(window->text.Get().GetPlainText(), "tip 2");
    Pass(4000);
    EXPECT_EQ(Page(), "3/3");
    // Reaches 16 s. The page timer has fired again at 12 s and 16 s without moving past the last
    // page.
    Pass(8000);
    EXPECT_EQ(Page(), "3/3") << "pages stop at the last";
    window->ShowNext(false);
    EXPECT_EQ(Page(), "3/3");
    window->ShowPrevious();
    window->ShowPrevious();
    window->ShowPrevious();
    EXPECT_EQ(Page(), "1/3") << "previous stops at the first";
    // The third arrived at 2 s: the close comes at 42 s, not 40 s.
    Pass(40000 - 14000 - 100);
    // Now at 41.9 s (16 + 25.9), beyond the 40 s counted from the first reminder: the later
    // arrivals did replace that deadline.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(window->IsOpen());
    Pass(2100);
    // Dismissals follow the order of arrival, whichever page was showing.
    EXPECT_EQ(events, (std::vector<std::string>{"dismiss 1 on", "dismiss 2 on", "dismiss 3 on", "close"}));
    EXPECT_FALSE(window->IsOpen());
    window->Close();
    EXPECT_EQ(events.size(), 4u) << "a second close reports nothing";
}

TEST_F(TipWindowTest, EnteringGames) {
    struct Case {
        int count;
        int page;           // shown before the enter button
        const char* after;  // page text afterwards, "-" without paging, "closed"
        const char* tip;    // shown afterwards
    } cases[] = {
        {3, 3, "2/2", "tip 2"},
        {3, 1, "1/2", "tip 2"},
        {3, 2, "2/2", "tip 3"},
        {2, 1, "-", "tip 2"},
        {1, 1, "closed", ""},
    };
    for (const Case& c : cases) {
        events.clear();
        Open(1);
        for (int id = 2; id <= c.count; ++id) Add(id);
        while (window->GetPage() < c.page) window->ShowNext(false);
        // Read before OnJoin, which removes the entry.
        int entered = window->Current().appId;
        window->OnJoin();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0], "join " + std::to_string(entered));
        if (std::string(c.after) == "closed") {
            // The entered reminder has left the list before the close, so no dismissal follows its
            // join.
            EXPECT_EQ(events, (std::vector<std::string>{"join 1", "close"})) << "nothing left to dismiss";
            continue;
        }
        EXPECT_EQ(Page(), c.after) << c.count << " " << c.page;
        EXPECT_EQ(window->text.Get().GetPlainText(), c.tip);
    }
}

TEST_F(TipWindowTest, OneReminderClosesAfter40Seconds) {
    Open(5);
    // One clock step short of 40 s.
    Pass(39900);
    EXPECT_TRUE(events.empty());
    Pass(100);
    EXPECT_EQ(events, (std::vector<std::string>{"dismiss 5 on", "close"}));
}

TEST_F(TipWindowTest, EscapingTheTip) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"a[b]`*&_", "a`[b`]```*`&`_"},
        {".,;!?%()/<># ", ".,;!?%()/<># "},
        {"中文 tip 12", "中文 tip 12"},
        {"{x}=\"y\"", "`{x`}`=`\"y`\""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeTipText(c.in), c.out) << c.in;
    // Shown literally.
    Open(1, "a[b]`*&_ ^x^");
    // The full round trip: the markup parser drops the added backticks and keeps the one that
    // belongs to the text.
    EXPECT_EQ(window->text.Get().GetPlainText(), "a[b]`*&_ ^x^");
}

TEST_F(TipWindowTest, AlertSoundOnOpenOnly) {
    Open(1);
    Add(2);
    EXPECT_EQ(player.played, std::vector<std::string>{"/opt/lobby/sounds/alert.wav"});
    // The first window's sound is cleared from the record, so the last check sees the second
    // window alone.
    window.reset();
    player.played.clear();
    qvbase::Config::Instance().Set(qvbase::kTimeRemindOn.key, false);
    Open(1);
    EXPECT_TRUE(player.played.empty());
}

TEST_F(TipWindowTest, PopUpOfTheClient) {
    ReminderPopUp popup;
    std::vector<std::string> calls;
    popup.join = [&](int id) { calls.push_back("open " + std::to_string(id)); };
    popup.dismiss = [&](int id, bool on) { calls.push_back("mark " + std::to_string(id) + (on ? " on" : " off")); };
    // The single-digit hour, minute, month and day show the difference between the two texts
    // below: the due text is unpadded, the time text has two digits.
    AppTimer timer{101, kit::Time(2021, 3, 4, 7, 5, 0), 0, "tip", "game"};
    popup.Show(timer, AppItem{101, "", "", "星海传说", "http://g.site.test/101/"});
    TipWindow* w = popup.Get();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->IsOpen());
    // On the 1024 by 768 screen the window's top left corner is at 682, 602.
    EXPECT_EQ(w->GetScreenRect(), kit::Rect(1024 - 342, 768 - 166, 1024, 768)) << "the work area's corner";
    EXPECT_EQ(w->Current().dueText, "您设置的提醒时间7时5分已到!");
    EXPECT_EQ(w->Current().timeText, "03-04 07:05");
    popup.Show(AppTimer{102, kit::Time(2021, 3, 4, 7, 6, 0), 0, "", ""}, AppItem{102, "", "", "三国风云", ""});
    EXPECT_EQ(popup.Get(), w) << "a later reminder is a page of the open pop-up";
    EXPECT_EQ(w->GetCount(), 2);
    // Takes 101 off the list and shows 102, so the Close that follows marks just 102.
    w->OnJoin();
    w->Close();
    EXPECT_EQ(calls, (std::vector<std::string>{"open 101", "mark 102 on"}));
    // The holder lets go of the window at once, though its deletion waits for the event loop; w
    // must not be used after the next line.
    EXPECT_EQ(popup.Get(), nullptr);
    kit::Ctrl::ProcessDeferredDeletes();
    popup.Show(timer, AppItem{101, "", "", "星海传说", ""});
    EXPECT_NE(popup.Get(), nullptr) << "a new pop-up after the last one closed";
}

}  // namespace
}  // namespace lobby
