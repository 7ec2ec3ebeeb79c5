/*
 * Drives AppList through TreeFixture, which holds a store and a tree and records the games asked
 * for, and compares the tree as lines of text. In those lines "-" marks an open group, "+" a
 * closed one, two spaces each level of depth, and brackets the count. Games of a group opened by
 * hand arrive by a posted callback, so Settle has to run before they can be seen. The tests change
 * the store's fields first and then emit its signal themselves.
 */
#include "lobby/applist/AppList.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/ctrls/test/Paint.h"
#include "kit/image/PNGEncoder.h"
#include "lobby/applist/RowLooks.h"
#include "lobby/applist/test/TreeFixture.h"
#include "skin/loader/ImageLists.h"

namespace lobby::test {
namespace {

using Text = std::vector<std::string>;

// The tree right after Bind with the default store. Two groups share the name "休闲", so tests pick
// the second with index 1.
const Text kBound = {
    "-我的游戏(2)", "  星海传说", "  Dragon Road",
    "-热门推荐(3)", "  星海传说", "  三国风云", "  仙剑奇缘",
    "+角色扮演(3)", "+休闲(2)", "+休闲(2)", "+棋牌(2)",
};

TEST(AppList, ShowsTheStoresGamesAtOnceAndTheLoadingEntryOnlyWithoutAny) {
    TreeFixture f;
    // With no games the placeholder row appears, but the group shows no count because Rebuild sets
    // it to 0.
    f.Bind({});
    EXPECT_EQ(Lines(f.tree), (Text{"-我的游戏", "  列表加载中", "-热门推荐(3)", "  星海传说", "  三国风云", "  仙剑奇缘",
                                   "+角色扮演(3)", "+休闲(2)", "+休闲(2)", "+棋牌(2)"}));
    f.tree.FindGameRow(NodeNamed(f.tree, "列表加载中"))->OnClick();
    EXPECT_TRUE(f.opened.empty()) << "the loading entry opens nothing";

    // The field is set before the signal, as the rows ask the store itself which games are the
    // user's own.
    f.store.apps = MyGames();
    f.store.SignalAppsChanged(f.store.apps);
    f.Settle();
    EXPECT_EQ(Lines(f.tree), kBound);

    TreeFixture g;
    g.Bind();
    EXPECT_EQ(Lines(g.tree), kBound) << "built-in games show without waiting for a download";
}

TEST(AppList, LeafGroupsFillWhenFirstOpenedByPlaceAndOnlyOnce) {
    TreeFixture f;
    f.Bind();
    // Both ids stay valid throughout, since opening a group adds rows without rebuilding the tree.
    const int first = NodeNamed(f.tree, "休闲"), second = NodeNamed(f.tree, "休闲", 1);
    // The second of the two groups is opened first. It must get Dragon Road and Lost Icon, not the
    // games of its namesake, which shows that games are found by path and not by name.
    f.tree.Open(second);
    f.tree.Close(second);
    f.tree.Open(second);  // twice before the games arrive
    EXPECT_EQ(f.tree.GetChildCount(second), 0) << "games arrive after the open returned";
    f.Settle();
    f.tree.Open(first);
    f.Settle();
    // Opening a group again after its games have arrived must not add them twice.
    f.tree.Close(first);
    f.tree.Open(first);
    f.Settle();
    EXPECT_EQ(Lines(f.tree), (Text{"-我的游戏(2)", "  星海传说", "  Dragon Road", "-热门推荐(3)", "  星海传说", "  三国风云",
                                   "  仙剑奇缘", "+角色扮演(3)", "-休闲(2)", "  Farm Days", "  Jpeg Kingdom", "-休闲(2)",
                                   "  Dragon Road", "  Lost Icon", "+棋牌(2)"}));

    // No Settle is needed between these, because subgroup rows are built with the tree and only
    // games come later.
    f.tree.Open(NodeNamed(f.tree, "角色扮演"));
    f.tree.Open(NodeNamed(f.tree, "仙侠"));
    f.tree.Open(NodeNamed(f.tree, "经典"));
    f.Settle();
    // Index 1 skips the copy in the hot group. The other one lies under three nested groups of
    // levels 0, 1 and 2, hence level 3.
    EXPECT_EQ(f.tree.FindGameRow(NodeNamed(f.tree, "仙剑奇缘", 1))->GetStdSize().cy, 20);
    EXPECT_EQ(f.tree.GetLevel(NodeNamed(f.tree, "仙剑奇缘", 1)), 3);
}

TEST(AppList, ALoadPostedBeforeARebuildAddsNothingToTheNewTree) {
    TreeFixture f;
    f.Bind();
    // Posts a load that is still waiting when Rebuild runs below. The chess group must then hold
    // only its match, not both of its games.
    f.tree.Open(NodeNamed(f.tree, "棋牌"));
    f.tree.filter = [](const AppItem* item, const AppItem*) { return item && item->id == 109; };
    f.tree.SetFilterMode(true);
    f.tree.Rebuild();
    f.Settle();
    EXPECT_EQ(Lines(f.tree), (Text{"-我的游戏", "-热门推荐", "-角色扮演", "  -仙侠", "    -经典", "  -战争", "-休闲", "-休闲",
                                   "-棋牌(1)", "  中国象棋"}));
}

TEST(AppList, FilterModeShowsMatchesAndTheWholeHotGroupWhenNothingMatched) {
    struct Case {
        std::vector<int> ids;
        Text lines;
    };
    // Game 102 is both the user's own and in the second "休闲" group; 105 is in the hot group and in
    // "经典", whose count of 1 also shows on the two groups above it. With no ids nothing matches,
    // and the hot group falls back to its three games.
    const Case cases[] = {
        {{102, 105}, {"-我的游戏(1)", "  Dragon Road", "-热门推荐(1)", "  仙剑奇缘", "-角色扮演(1)", "  -仙侠(1)", "    -经典(1)",
                      "      仙剑奇缘", "  -战争", "-休闲", "-休闲(1)", "  Dragon Road", "-棋牌"}},
        {{}, {"-我的游戏", "-热门推荐(3)", "  星海传说", "  三国风云", "  仙剑奇缘", "-角色扮演", "  -仙侠", "    -经典", "  -战争",
              "-休闲", "-休闲", "-棋牌"}},
    };
    for (const Case& c : cases) {
        TreeFixture f;
        f.Bind();
        std::vector<int> ids = c.ids;
        // Captures its own copy of the ids, so the filter does not depend on the case table.
        f.tree.filter = [ids](const AppItem* item, const AppItem*) {
            return item && std::find(ids.begin(), ids.end(), item->id) != ids.end();
        };
        f.tree.SetFilterMode(true);
        f.tree.Rebuild();
        f.Settle();
        EXPECT_EQ(Lines(f.tree), c.lines);

        // SetFilterMode only sets the flag; the tree changes at Rebuild. The filter stays assigned
        // but is not applied outside the mode.
        f.tree.SetFilterMode(false);
        f.tree.Rebuild();
        f.Settle();
        EXPECT_EQ(Lines(f.tree), kBound) << "leaving filter mode restores the tree";
    }
}

TEST(AppList, ANewCatalogueShowsAtOnceWithTheOpenGroupsKept) {
    TreeFixture f;
    f.Bind();
    // One group is opened and another closed against their initial state, so both choices have to
    // survive the new catalogue.
    f.tree.Open(NodeNamed(f.tree, "休闲", 1));
    f.tree.Close(NodeNamed(f.tree, "热门推荐"));
    f.Settle();
    AppGroup fresh = Catalogue();
    // Index 3 is the second "休闲" group, the one opened above. Being open, it is filled during the
    // rebuild and must show the new game at once.
    fresh.subgroups[3].items.push_back(Game(111, "新游戏"));
    fresh.subgroups[3].count = 3;
    f.store.groupTree = fresh;
    f.store.SignalGroupChanged(f.store.groupTree);
    f.Settle();
    EXPECT_EQ(Lines(f.tree), (Text{"-我的游戏(2)", "  星海传说", "  Dragon Road", "+热门推荐(3)", "+角色扮演(3)", "+休闲(2)",
                                   "-休闲(3)", "  Dragon Road", "  Lost Icon", "  新游戏", "+棋牌(2)"}));
}

TEST(AppList, ReminderButtonsFollowTheStoresReminders) {
    TreeFixture f;
    // Added before Bind because a row takes its starting count when it is built.
    f.store.timers[102].push_back(AppTimer{102, kit::Time(), 0, "tip", "Dragon Road"});
    f.Bind();
    AppItemCtrl* own = f.tree.FindGameRow(NodeNamed(f.tree, "星海传说"));
    AppItemCtrl* withTimer = f.tree.FindGameRow(NodeNamed(f.tree, "Dragon Road"));
    AppItemCtrl* other = f.tree.FindGameRow(NodeNamed(f.tree, "三国风云"));
    EXPECT_TRUE(withTimer->timerButton.IsShown());
    EXPECT_FALSE(own->timerButton.IsShown());
    // The hover is sent straight to the rows, without a window or a real pointer.
    own->MouseEnter(kit::Point(1, 1), 0);
    other->MouseEnter(kit::Point(1, 1), 0);
    EXPECT_TRUE(own->timerButton.IsShown()) << "an own game shows its button while hovered";
    EXPECT_FALSE(other->timerButton.IsShown()) << "other games never show it";

    const AppTimer timer{102, kit::Time(), 0, "", ""};
    // Only the signal is sent and the store's own list keeps its entry. The row's count falls from
    // 1 to 0 and, as it is not hovered, its button hides.
    f.store.SignalTimerRemoved(timer);
    EXPECT_FALSE(withTimer->timerButton.IsShown());
    f.store.SignalTimerAdded(AppTimer{101, kit::Time(), 0, "", ""});
    EXPECT_EQ(own->timerCount, 1);
    withTimer->timerButton.WhenAction();
    EXPECT_EQ(f.timers, std::vector<int>{102});

    // own, withTimer and other dangle from here on, so the row is looked up again below.
    f.tree.Rebuild();  // the old rows are gone: signals must not reach them
    f.store.SignalTimerAdded(timer);
    EXPECT_TRUE(f.tree.FindGameRow(NodeNamed(f.tree, "Dragon Road"))->timerButton.IsShown());
}

TEST(AppList, ClicksOpenGroupsAndGames) {
    TreeFixture f;
    // Clicks need real screen positions, so the tree is put into a window before the store is
    // bound.
    kit::test::Window w(kit::Size(260, 400));
    w.win.Add(f.tree.SetRect(0, 0, 250, 400));
    w.Open();
    f.Bind();
    // Turns a row's screen position into one relative to the window, as Click expects.
    auto center = [&](int node) { return f.tree.GetCtrl(node)->GetScreenRect().CenterPoint() - w.win.GetScreenRect().TopLeft(); };
    const int chess = NodeNamed(f.tree, "棋牌");
    w.Click(center(chess));
    f.Settle();
    EXPECT_TRUE(f.tree.IsOpen(chess));
    EXPECT_EQ(f.tree.GetCursor(), chess);

    AppItemCtrl* game = f.tree.FindGameRow(NodeNamed(f.tree, "中国象棋"));
    // The click goes to the name link, whose OnClick moves the cursor to the row and then opens
    // the game. A single click elsewhere on the row would not open it.
    w.Click(game->nameLink.GetScreenRect().CenterPoint() - w.win.GetScreenRect().TopLeft(), 5000);
    EXPECT_EQ(f.opened, std::vector<int>{109});
    EXPECT_EQ(f.tree.GetCursor(), game->node);

    w.Click(center(chess), 9000);
    f.Settle();
    EXPECT_FALSE(f.tree.IsOpen(chess)) << "a second click closes the group";
}

TEST(AppList, RowsPaintTheirLooksFromTheSkin) {
    TreeFixture f;
    f.Bind();
    // Puts the cursor on a game row so that one row is painted with the selected background.
    f.tree.SetCursor(NodeNamed(f.tree, "三国风云"));
    const kit::Image shot = f.Paint();
    // Setting APPLIST_PNG to a path saves the painted tree there for inspection.
    if (const char* out = std::getenv("APPLIST_PNG")) kit::PNGEncoder().SaveFile(out, shot);

    const kit::Rect selected = f.tree.GetCtrl(f.tree.GetCursor())->GetRect();
    const kit::Image look = SkinImage("app_list_selected");
    ASSERT_FALSE(look.IsEmpty());
    const kit::Color painted = kit::test::At(shot, 200, selected.top + 10);
    const kit::Color want = kit::test::At(look, look.GetWidth() / 2, look.GetHeight() / 2);
    // Red and blue may differ by 4 in total; green is not compared.
    EXPECT_LE(std::abs(painted.GetR() - want.GetR()) + std::abs(painted.GetB() - want.GetB()), 4)
        << kit::test::Hex(painted) << " against " << kit::test::Hex(want);
    EXPECT_EQ(kit::test::Hex(kit::test::At(shot, 200, selected.bottom - 1)), "ffffff") << "the last line stays clear";

    // The group names are written in the group colour, bold at the top level.
    auto inkColumns = [&](const kit::Rect& row) {
        // Counts columns with at least one pixel near the ink (33, 66, 99), each channel less than
        // 30 away. A pixel of (50, 80, 110) counts, with differences of 17, 14 and 11. The break
        // keeps a column from counting twice.
        int n = 0;
        // Columns run from 0 and not from row.left, so only the width and vertical span of the
        // rectangle matter.
        for (int x = 0; x < row.Width(); ++x)
            for (int y = row.top; y < row.bottom; ++y) {
                kit::Color c = kit::test::At(shot, x, y);
                if (std::abs(c.GetR() - 33) < 30 && std::abs(c.GetG() - 66) < 30 && std::abs(c.GetB() - 99) < 30) {
                    ++n;
                    break;
                }
            }
        return n;
    };
    const kit::Rect hot = f.tree.GetCtrl(NodeNamed(f.tree, "热门推荐"))->GetRect();
    EXPECT_GT(inkColumns(hot), 30);
    const kit::Rect other = f.tree.GetCtrl(NodeNamed(f.tree, "休闲"))->GetRect();
    EXPECT_EQ(inkColumns(kit::Rect(0, other.top, 16, other.bottom)), 0) << "nothing left of the expand mark";
}

}  // namespace
}  // namespace lobby::test
