/*
 * Checks the reminder suggestions from the bottom up: the matching rule, the pop-up height, the
 * list over a real store, and the text box. The list tests share a fixture whose Remember fills
 * the history and whose Type sets the pattern that the next Rebuild filters by. Choices arrive by
 * posted calls, so a test has to run ProcessTimeCallbacks before it looks for them.
 */
#include "lobby/reminders/RemindSearchList.h"

#include <gtest/gtest.h>

#include "kit/core/TimeCallback.h"
#include "kit/ctrl/test/Headless.h"
#include "kit/ctrls/test/Paint.h"
#include "lobby/reminders/RemindSearchEdit.h"
#include "lobby/search/GameSearch.h"
#include "lobby/search/test/MatchCases.h"
#include "lobby/store/test/StoreFixture.h"

namespace lobby {
namespace {

// The reminder search's test is the game search's: a text matches what is typed as a game's
// name would, and a box of blanks matches nothing.
TEST(RemindSearch, MatchesAsTheGameSearch) {
    for (const test::MatchCase& c : test::MatchCases()) {
        GameMatch match(c.pattern);
        // The shared table's expectation holds where the pattern has something to search for; for
        // any other pattern no match is expected.
        EXPECT_EQ(match(std::string_view(c.name)), c.expected && HasSearchText(c.pattern)) << c.name << " / " << c.pattern;
    }
}

TEST(RemindSearch, PopUpHeight) {
    struct Case {
        // The header's formula gives 25 and 65 for 2 and 4 items, both raised to 80, then 85 and
        // 385 unchanged, and 405 and 505 cut to 400.
        int items, row, height;
    } cases[] = {{2, 20, 80}, {4, 20, 80}, {5, 20, 85}, {20, 20, 385}, {21, 20, 400}, {26, 20, 400}};
    for (const Case& c : cases) EXPECT_EQ(RemindPopUpHeight(c.items, c.row), c.height) << c.items;
}

class RemindSearchListTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = Store();
        store->Load();
        list.store = store.get();
        // Reads match at each call, so Type can replace it without setting the filter again. Until
        // the first Type there is no match and no text passes.
        list.filter = [this](const std::string* text, const std::string*) { return text && match && (*match)(*text); };
    }
    void Type(const std::string& box) { match = std::make_unique<GameMatch>(box); }
    void Remember(const std::string& text) {
        // Moves the clock on before each text so that no two are added at the same time and "most
        // recent first" has one answer.
        clock += 1;
        store->AddRemindText(text);
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetRowCount(); ++i) texts.push_back(list.GetRow(i).text);
        return texts;
    }
    std::unique_ptr<DataManager> store;
    std::unique_ptr<GameMatch> match;
    // Declared last and so destroyed first, while the store and the match it refers to still
    // exist.
    RemindSearchList list;
};

// Every matching text of the history, most recent first, with no cap; a text used again moves up.
TEST_F(RemindSearchListTest, EveryMatchMostRecentFirst) {
    Remember("领体力");
    Remember("打副本");
    Remember("领工资");
    Remember("领体力");
    std::vector<int> added;
    list.WhenRowAdded = [&](int id) { added.push_back(id); };
    Type("ling");
    list.Rebuild();
    // "领体力" was remembered first and again last, so it leads and appears once; "打副本" does not
    // match "ling".
    EXPECT_EQ(Rows(), (std::vector<std::string>{"领体力", "领工资"}));
    EXPECT_EQ(added.size(), 2u);
    // The id handed to WhenRowAdded is the row's own node.
    EXPECT_EQ(added[0], list.GetRow(0).node);

    for (int i = 0; i < 25; ++i) Remember("任务" + std::to_string(i));
    Type("rw");
    list.Rebuild();
    ASSERT_EQ(list.GetRowCount(), 25);
    EXPECT_EQ(list.GetRow(0).text, "任务24");
    // The tree's item count includes the hidden root: 26 items of 20 make 505, cut to 400.
    EXPECT_EQ(RemindPopUpHeight(list.GetItemCount(), RemindSearchListItem::kHeight), 400);

    Type("   ");
    list.Rebuild();
    EXPECT_EQ(list.GetRowCount(), 0);
    // "rw" would find 25 rows in the store, so an empty list here shows that Rebuild clears the
    // old rows and stops when it has no store.
    list.store = nullptr;
    Type("rw");
    list.Rebuild();
    EXPECT_EQ(list.GetRowCount(), 0);
}

// Up and Down go round from one end to the other; the chosen text arrives through a posted call.
TEST_F(RemindSearchListTest, CursorWrapsAndChoosing) {
    // Remembered in reverse, so that most recent first reads a, b, c.
    for (const char* text : {"c", "b", "a"}) Remember(text);
    list.filter = [](const std::string* t, const std::string*) { return t != nullptr; };
    list.Rebuild();
    ASSERT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c"}));
    auto cursorText = [&] {
        for (int i = 0; i < list.GetRowCount(); ++i)
            if (list.GetRow(i).node == list.GetCursor()) return std::string(list.GetRow(i).text);
        return std::string("none");
    };
    list.Key(kit::K_UP, 1);
    EXPECT_EQ(cursorText(), "c");
    list.Key(kit::K_DOWN, 1);
    EXPECT_EQ(cursorText(), "a");
    list.Key(kit::K_UP, 1);
    EXPECT_EQ(cursorText(), "c");
    // Two steps down from "c": round the end to "a", then on to "b".
    list.Key(kit::K_DOWN, 1);
    list.Key(kit::K_DOWN, 1);
    EXPECT_EQ(cursorText(), "b");
    // Left is refused, which leaves it to the text box.
    EXPECT_FALSE(list.Key(kit::K_LEFT, 1));

    std::vector<std::string> chosen;
    list.WhenChoose = [&](kit::String text) { chosen.push_back(text); };
    // Takes the path of a click, through the row's WhenClick, so the choice is waiting in the
    // queue when the call returns.
    list.ChooseCurrent();
    EXPECT_TRUE(chosen.empty()) << "posted, not called";
    kit::ProcessTimeCallbacks();
    EXPECT_EQ(chosen, std::vector<std::string>{"b"});
}

// A click on a row chooses it; the pointer entering a row moves the cursor there.
TEST_F(RemindSearchListTest, PointerOnRows) {
    for (const char* text : {"c", "b", "a"}) Remember(text);
    list.filter = [](const std::string* t, const std::string*) { return t != nullptr; };
    kit::test::Window w(kit::Size(200, 100));
    w.win << list.SizePos();
    list.Rebuild();
    w.Open();
    list.SyncTree();
    // The second row starts 20 down, one row height, and 2 in from the left margin; its width is
    // the list's 200 less 4.
    EXPECT_EQ(list.GetRow(1).GetRect(), kit::RectC(2, 20, 196, 20));
    std::vector<std::string> chosen;
    list.WhenChoose = [&](kit::String text) { chosen.push_back(text); };
    // Rows are 20 high, so y 45 lies in the third row, and y 25 below in the second, "b".
    w.Move(kit::Point(50, 45));
    EXPECT_EQ(list.GetCursor(), list.GetRow(2).node);
    w.Click(kit::Point(50, 25));
    // The three rows end at y 60; a right click at 65 adds no choice.
    kit::test::Click(w.win, kit::Point(50, 65), 5000, kit::HOST_RIGHT);
    kit::ProcessTimeCallbacks();
    EXPECT_EQ(chosen, std::vector<std::string>{"b"});
}

TEST(RemindSearchEdit, ClicksAndKeys) {
    kit::test::Window w(kit::Size(200, 40));
    RemindSearchEdit edit;
    w.win << edit.SizePos();
    int clicks = 0;
    std::vector<kit::dword> upDown;
    edit.WhenClick = [&] { ++clicks; };
    edit.WhenUpDown = [&](kit::dword key, int) { upDown.push_back(key); };
    w.Open();
    edit.NullText(" 请输提醒内容", kit::Color(196, 196, 196));
    w.Click(kit::Point(20, 10));
    EXPECT_EQ(clicks, 1);
    edit.SetFocus();
    EXPECT_TRUE(w.Key(kit::K_DOWN));
    EXPECT_TRUE(w.Key(kit::K_UP));
    EXPECT_EQ(upDown, (std::vector<kit::dword>{kit::K_DOWN, kit::K_UP}));
    edit.SetText("abcdefgh");
    // Press, drag and release across the text, so that the release finds a selection.
    w.Down(kit::Point(2, 10), 9000);
    w.Drag(kit::Point(150, 10));
    w.Up(kit::Point(150, 10), 9010);
    EXPECT_TRUE(edit.IsSelection());
    EXPECT_EQ(clicks, 1) << "a release that leaves a selection is no click";
    // The box has not lost the focus yet, so the owner's hint is still there.
    EXPECT_EQ(edit.GetNullText(), kit::ToUtf16(" 请输提醒内容"));
    kit::Ctrl other;
    w.win << other.LeftPos(0, 1).TopPos(0, 1);
    // Made focusable so that it can take the focus away from the edit.
    other.WantFocus();
    other.SetFocus();
    EXPECT_EQ(edit.GetNullText(), kit::WString()) << "the hint goes with the first loss of focus";
}

}  // namespace
}  // namespace lobby
