/*
 * Drives the search panel in a test window over a small store and checks what a user would see:
 * the pop-up's rows and height, the tree's lines, the opened games and the usage counters.
 * PanelFixture fills and binds the store and records the opened ids; each test then sets text or
 * sends keys. The tree is read only after Settle, which runs the posted work and syncs it.
 */
#include "lobby/search/GameSearchPanel.h"

#include <gtest/gtest.h>

#include "kit/ctrl/Keys.h"
#include "kit/ctrls/test/Paint.h"
#include "lobby/applist/test/TreeFixture.h"
#include "lobby/stat/LobbyStatToolWithTime.h"

namespace lobby::test {
namespace {

// Members are destroyed in reverse order, so the panel goes before the store it is bound to and
// the window that holds it. The usage counters live outside the fixture, hence they are cleared on
// entry and again on exit.
struct PanelFixture {
    kit::test::Window w{kit::Size(300, 600)};
    DataManager store{"search_test"};
    GameSearchPanel panel;
    std::vector<int> opened;

    explicit PanelFixture(std::vector<AppItem> mine = MyGames(), AppGroup catalogue = Catalogue()) {
        EnsureSkin();
        w.win.Add(panel.SetRect(0, 0, 250, 580));
        w.Open();
        // Plain assignment sends no signal, so the games go in before BindStore; a later change
        // goes through SetApps, as in the last test, for the panel to hear of it.
        store.apps = std::move(mine);
        store.groupTree = std::move(catalogue);
        panel.BindStore(store);
        panel.WhenOpenApp = [this](int id) { opened.push_back(id); };
        panel.edit.SetFocus();
        statTool.counters.clear();
        Settle();
    }
    ~PanelFixture() { statTool.counters.clear(); }
    void Settle() {
        RunPosted();
        panel.tree.SyncTree();
    }
    void Type(const std::string& text) {
        // SetText runs no update, so the search is run by hand here instead of waiting for the
        // panel's timer.
        panel.SetText(text);
        panel.UpdateSearch();
        Settle();
    }
    std::vector<std::string> Results() {
        std::vector<std::string> names;
        for (int i = 0; i < panel.popup.list.GetRowCount(); ++i) names.push_back(panel.popup.list.GetRow(i).name);
        return names;
    }
    std::string CursorName() {
        for (int i = 0; i < panel.popup.list.GetRowCount(); ++i)
            if (panel.popup.list.GetRow(i).node == panel.popup.list.GetCursor()) return panel.popup.list.GetRow(i).name;
        return "(none)";
    }
};

// Ids run from 201 to 200 + n. The first three games are in both groups, so a search meets them
// twice; n must be at least 3 for that copy.
AppGroup ManyGames(int n) {
    std::vector<AppItem> games;
    for (int i = 1; i <= n; ++i) games.push_back(Game(200 + i, "游戏" + std::to_string(i)));
    AppGroup root;
    root.subgroups = {Group("热门推荐", {games.begin(), games.begin() + 3}), Group("休闲", games)};
    return root;
}

TEST(GameSearchPanel, ResultsListOwnGamesFirstEachGameOnceAndAtMostTwenty) {
    struct Case {
        std::string text;
        std::vector<std::string> results;
    };
    // Case and blanks in the typed text do not count, and a Latin letter may match inside a word,
    // as r does in Dragon. Each case needs a result, since front() is read below.
    const Case cases[] = {
        {"zg", {"中国象棋"}},
        {"ZHONG guo", {"中国象棋"}},
        {"仙剑", {"仙剑奇缘"}},
        {"xh", {"星海传说"}},
        {"r", {"Dragon Road", "Pirate Bay Battle", "Farm Days", "<b>Tom & \"Jerry\"</b>"}},
    };
    PanelFixture f;
    for (const Case& c : cases) {
        f.Type(c.text);
        EXPECT_EQ(f.Results(), c.results) << c.text;
        EXPECT_EQ(f.CursorName(), c.results.front()) << "the cursor starts on the first result";
    }

    // Game 230 is the user's own and not in the catalogue, whose ids end at 225. It takes the
    // first of the twenty places and leaves 19, for 游戏1 to 游戏19; the hot group's three games are
    // not listed again from the second group.
    PanelFixture many({Game(230, "游戏30")}, ManyGames(25));
    many.Type("yx");
    ASSERT_EQ(many.Results().size(), 20u);
    EXPECT_EQ(many.Results().front(), "游戏30");
    EXPECT_EQ(many.Results().back(), "游戏19");
    EXPECT_EQ(many.panel.popup.GetRect().Height(), 21 * 20 + many.panel.popup.hintText.GetStdSize().cy - 5);
}

TEST(GameSearchPanel, WithoutAMatchThePopUpSaysSoAndABlankBoxShowsOnlyTheHint) {
    PanelFixture f;
    f.Type("qqqq");
    ASSERT_TRUE(f.panel.IsPopUpOpen());
    EXPECT_TRUE(f.panel.popup.noResultText.IsShown());
    EXPECT_FALSE(f.panel.popup.list.IsShown());
    EXPECT_EQ(f.panel.popup.GetRect().Height(), std::max(24, f.panel.popup.hintText.GetStdSize().cy + 12));
    EXPECT_TRUE(f.panel.clearButton.IsShown());

    f.Type("   ");
    EXPECT_TRUE(f.panel.IsPopUpOpen());
    EXPECT_TRUE(f.Results().empty());
    EXPECT_TRUE(f.panel.popup.hintText.IsShown());
    EXPECT_FALSE(f.panel.popup.noResultText.IsShown());
    EXPECT_FALSE(f.panel.clearButton.IsShown());
    f.panel.OnKey(kit::K_ENTER);
    EXPECT_FALSE(f.panel.IsPopUpOpen()) << "Enter on blanks only closes the pop-up";
    EXPECT_FALSE(f.panel.IsTreeFiltered());
    EXPECT_TRUE(statTool.counters.empty());
}

TEST(GameSearchPanel, EnterChoosesTheCursorRowWhichFiltersTheTreeAndOpensTheGame) {
    PanelFixture f;
    f.Type("x");
    ASSERT_GE(f.Results().size(), 2u);
    f.panel.OnUpDown(kit::K_UP, 1);
    EXPECT_EQ(f.CursorName(), f.Results().back()) << "Up from the first row goes round to the last";
    // The first Down goes round from the last row to the first, the second reaches row 1.
    f.panel.OnUpDown(kit::K_DOWN, 1);
    f.panel.OnUpDown(kit::K_DOWN, 1);
    EXPECT_EQ(f.CursorName(), f.Results()[1]);

    f.Type("zg");
    f.panel.OnKey(kit::K_ENTER);
    f.Settle();
    EXPECT_EQ(f.opened, std::vector<int>{109});
    // Enter puts the chosen game's whole name into the box, and the usage event carries that name,
    // not the typed zg.
    EXPECT_EQ(f.panel.GetText(), "中国象棋");
    EXPECT_FALSE(f.panel.IsPopUpOpen());
    EXPECT_TRUE(f.panel.IsTreeFiltered());
    EXPECT_EQ(statTool.counters.count("search_key-中国象棋"), 1u);
    EXPECT_EQ(Lines(f.panel.tree), (std::vector<std::string>{"-我的游戏", "-热门推荐", "-角色扮演", "  -仙侠", "    -经典",
                                                             "  -战争", "-休闲", "-休闲", "-棋牌(1)", "  中国象棋"}));

    f.panel.OnKey(kit::K_ESCAPE);
    f.Settle();
    EXPECT_EQ(f.panel.GetText(), "");
    EXPECT_FALSE(f.panel.IsTreeFiltered());
    EXPECT_EQ(Lines(f.panel.tree).size(), 11u) << "the whole tree is back";
}

TEST(GameSearchPanel, EnterWithoutThePopUpAndTheSearchButtonFilterTheTree) {
    PanelFixture f;
    // Without UpdateSearch the pop-up stays closed, so Enter has no row to choose and filters by
    // the typed text itself.
    f.panel.SetText("dr");
    f.panel.OnKey(kit::K_ENTER);
    f.Settle();
    EXPECT_TRUE(f.panel.IsTreeFiltered());
    EXPECT_EQ(Lines(f.panel.tree).front(), "-我的游戏(1)");
    EXPECT_EQ(statTool.counters.count("search_key-dr"), 1u);

    f.panel.OnClear();
    f.Settle();
    EXPECT_FALSE(f.panel.IsTreeFiltered());
    EXPECT_EQ(Lines(f.panel.tree).front(), "-我的游戏(2)");

    f.panel.SetText("nothing at all");
    f.panel.searchButton.WhenAction();
    f.Settle();
    EXPECT_EQ(Lines(f.panel.tree)[1], "-热门推荐(3)") << "no match: the hot group in full";
}

// Names changed in place (the same number of games) reach the results once the store says so,
// and the pop-up's height follows each keystroke's results.
TEST(GameSearchPanel, ResultsFollowTheStoresGames) {
    PanelFixture f;
    f.Type("zgxq");
    EXPECT_EQ(f.Results(), std::vector<std::string>{"中国象棋"});
    f.store.SetApps({Game(101, "战国象棋"), Game(102, "Dragon Road")});
    f.Settle();
    f.Type("zgxq");
    EXPECT_EQ(f.Results(), (std::vector<std::string>{"战国象棋", "中国象棋"}));
    EXPECT_EQ(f.panel.popup.GetRect().Height(), 3 * 20 + f.panel.popup.hintText.GetStdSize().cy - 5);
    f.Type("zgxqq");
    EXPECT_TRUE(f.Results().empty());
    EXPECT_EQ(f.panel.popup.GetRect().Height(), std::max(24, f.panel.popup.hintText.GetStdSize().cy + 12));
}

}  // namespace
}  // namespace lobby::test
