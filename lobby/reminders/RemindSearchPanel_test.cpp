/*
 * Drives the panel as a user would, with typed keys and clicks in an open window and the fixture's
 * clock moved on by Pass. Pass has to cover the 100 ms update delay before suggestions can be
 * expected, and also lets posted choices run. History reads the store back to show what Enter
 * recorded.
 */
#include "lobby/reminders/RemindSearchPanel.h"

#include <gtest/gtest.h>

#include "lobby/reminders/test/ReminderFixture.h"

namespace lobby {
namespace {

class RemindSearchPanelTest : public test::ReminderTest {
protected:
    void SetUp() override {
        ReminderTest::SetUp();
        window.SetRect(100, 100, 340, 60);
        window.Add(panel.LeftPos(10, 318).TopPos(10, 22));
        panel.SetStore(store.get());
        panel.WhenEnter = [this] { ++entered; };
        panel.WhenChange = [this] { ++changed; };
        window.Open();
        // Typed keys go to the focused control, and the pop-up stays open while the panel holds
        // the focus.
        panel.edit.SetFocus();
    }
    void TearDown() override {
        // The pop-up is a window of its own, closed before the one that holds its owner.
        panel.ClosePopUp();
        window.Close();
        ReminderTest::TearDown();
    }
    void Remember(const std::string& text) {
        clock += 1;
        store->AddRemindText(text);
    }
    std::vector<std::string> Suggestions() {
        std::vector<std::string> texts;
        for (int i = 0; i < panel.popup.list.GetRowCount(); ++i) texts.push_back(panel.popup.list.GetRow(i).text);
        return texts;
    }
    std::vector<std::string> History() {
        std::vector<std::string> texts;
        store->LoadRemindTexts(texts);
        return texts;
    }
    void Key(kit::dword key) { HostOf(window).SendKey(key); }

    kit::TopWindow window;
    // Declared after the window, so it is destroyed first.
    RemindSearchPanel panel;
    int entered = 0, changed = 0;
};

// Suggestions come 100 ms after the last change, under the box; a blank box or no match closes
// them.
TEST_F(RemindSearchPanelTest, SuggestionsFollowTheText) {
    Remember("领体力");
    Remember("打副本");
    Remember("领工资");
    EXPECT_EQ(panel.edit.GetNullText(), kit::ToUtf16(" 请输提醒内容"));
    Type(window, "l");
    Pass(90);
    EXPECT_FALSE(panel.IsPopUpOpen());
    Type(window, "i");
    // 180 ms after the "l" but 90 after the "i"; the 20 ms below bring it to 110 and past the
    // delay.
    Pass(90);
    EXPECT_FALSE(panel.IsPopUpOpen()) << "a change puts the update off again";
    Pass(20);
    ASSERT_TRUE(panel.IsPopUpOpen());
    EXPECT_EQ(Suggestions(), (std::vector<std::string>{"领工资", "领体力"}));
    EXPECT_EQ(changed, 2);
    kit::Rect box = panel.edit.GetScreenRect();
    // Two rows and the hidden root make 3 items, 3 x 20 - 15 = 45, raised to 80.
    EXPECT_EQ(panel.popup.GetRect(), kit::RectC(box.left + 2, box.bottom, box.Width() - 4, 80));
    EXPECT_EQ(panel.popup.list.GetCursor(), panel.popup.list.GetRow(0).node);
    EXPECT_TRUE(panel.edit.HasFocus());

    Type(window, "q");
    Pass(110);
    EXPECT_FALSE(panel.IsPopUpOpen()) << "no match";
    panel.SetText("   ");
    // SetText runs no change action, so the update has to be asked for.
    panel.ScheduleUpdate();
    Pass(110);
    EXPECT_FALSE(panel.IsPopUpOpen()) << "only blanks";

    for (int i = 0; i < 25; ++i) Remember("领" + std::to_string(i));
    panel.SetText("l");
    panel.ScheduleUpdate();
    Pass(110);
    ASSERT_TRUE(panel.IsPopUpOpen());
    // The 25 new texts and the two older ones with "领"; "打副本" does not match. With the root, 28
    // items make 545, cut to 400.
    EXPECT_EQ(panel.popup.list.GetRowCount(), 27);
    EXPECT_EQ(panel.popup.GetRect().Height(), 400);
}

// The first Enter takes the highlighted suggestion without recording it; the second records the
// text and tells the owner. With no suggestions shown, Enter records at once; on an empty box it
// does nothing.
TEST_F(RemindSearchPanelTest, EnterChoosesThenConfirms) {
    Remember("领体力");
    Remember("领工资");
    // The box is still empty, so this neither records nor reports anything.
    Key(kit::K_ENTER);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(History().size(), 2u);

    Type(window, "ling");
    Pass(110);
    ASSERT_TRUE(panel.IsPopUpOpen());
    // The highlight starts on "领工资", the most recent; Down moves it to "领体力".
    Key(kit::K_DOWN);
    Key(kit::K_ENTER);
    // The choice is posted, so time has to pass before the box shows it.
    Pass(10);
    EXPECT_EQ(panel.GetText(), "领体力");
    EXPECT_FALSE(panel.IsPopUpOpen());
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(History().front(), "领工资") << "nothing recorded";
    // Twice the update delay, enough for a wrongly scheduled update to show.
    Pass(200);
    EXPECT_FALSE(panel.IsPopUpOpen()) << "choosing is no change";

    Key(kit::K_ENTER);
    EXPECT_EQ(entered, 1);
    // Recording a known text again moves it to the front.
    EXPECT_EQ(History().front(), "领体力");
}

// Escape closes the suggestions and keeps the text; a click into the box brings them back; Up
// and Down go round the ends.
TEST_F(RemindSearchPanelTest, EscapeClickAndArrows) {
    for (const char* text : {"任务c", "任务b", "任务a"}) Remember(text);
    Type(window, "rw");
    Pass(110);
    ASSERT_TRUE(panel.IsPopUpOpen());
    Key(kit::K_ESCAPE);
    EXPECT_FALSE(panel.IsPopUpOpen());
    EXPECT_EQ(panel.GetText(), "rw");
    // The click changes no text; it schedules an update by itself.
    ClickOn(window, panel.edit);
    Pass(110);
    ASSERT_TRUE(panel.IsPopUpOpen());
    auto cursor = [&] {
        for (int i = 0; i < panel.popup.list.GetRowCount(); ++i)
            if (panel.popup.list.GetRow(i).node == panel.popup.list.GetCursor()) return i;
        return -1;
    };
    EXPECT_EQ(cursor(), 0);
    // Up from the first of three rows goes round to index 2, and Down returns to 0.
    Key(kit::K_UP);
    EXPECT_EQ(cursor(), 2);
    Key(kit::K_DOWN);
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(panel.GetText(), "rw");
}

}  // namespace
}  // namespace lobby
