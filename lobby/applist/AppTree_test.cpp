#include "lobby/applist/AppTree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lobby/applist/AppRows.h"

namespace lobby {
namespace {

AppItem Game(int id) {
    AppItem item;
    item.id = id;
    item.name = "game " + std::to_string(id);
    return item;
}

AppGroup Group(std::string name, std::vector<int> ids, std::vector<AppGroup> subgroups = {}) {
    AppGroup g;
    g.name = std::move(name);
    for (int id : ids) g.items.push_back(Game(id));
    g.subgroups = std::move(subgroups);
    g.count = int(g.items.size());
    if (!g.subgroups.empty()) {
        g.count = 0;
        for (const AppGroup& s : g.subgroups) g.count += s.count;
    }
    return g;
}

// The demo catalogue's shape: a hot group, three levels, two groups of one name, one unnamed.
struct Fixture {
    std::vector<AppItem> myGames{Game(101), Game(102), Game(105)};
    AppGroup root;
    AppTree tree;
    Fixture() {
        root.subgroups = {Group("热门推荐", {101, 103, 105}),
                          Group("角色扮演", {}, {Group("仙侠", {}, {Group("经典", {105})}), Group("战争", {103, 106})}),
                          Group("休闲", {104, 108}), Group("休闲", {102, 107}), Group("type_no_name", {101})};
    }
};

// One line per row: indentation by level, the title or game id, the count, o(pen), p(ending), h(ot).
std::vector<std::string> Lines(const std::vector<AppTreeRow>& rows) {
    std::vector<std::string> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const AppTreeRow& r = rows[i];
        std::string line(size_t(r.level) * 2, ' ');
        if (r.kind == AppTreeRow::Kind::Game) {
            line += std::to_string(r.item.id);
            if (r.reminders) line += " r" + std::to_string(r.reminders);
        } else {
            line += r.name + " " + std::to_string(r.count) + (r.open ? " o" : "") + (r.pending ? " p" : "") +
                    (r.hot ? " h" : "");
        }
        out.push_back(line);
        // Every row comes after its parent, one level below it.
        if (r.parent >= 0) {
            EXPECT_LT(size_t(r.parent), i);
            EXPECT_EQ(rows[size_t(r.parent)].level + 1, r.level) << line;
        } else {
            EXPECT_EQ(r.level, 0) << line;
        }
    }
    return out;
}

using Text = std::vector<std::string>;

TEST(AppTree, NormalBuildKeepsWhatTheUserOpened) {
    Fixture f;
    auto reminders = [](int id) { return id == 102 ? 2 : 0; };
    std::vector<AppTreeRow> rows = f.tree.Build(f.myGames, f.root, nullptr, reminders);
    const Text first = {"我的游戏 3 o", "  101", "  102 r2", "  105", "热门推荐 3 o p h", "角色扮演 3", "  仙侠 1",
                        "    经典 1 p", "  战争 2 p", "休闲 2 p", "休闲 2 p", "type_no_name 1 p"};
    EXPECT_EQ(Lines(rows), first);
    EXPECT_EQ(f.tree.HotFallbackRow(), -1);

    // The user opens 角色扮演 and 战争 and closes the hot group.
    f.tree.SetOpen(f.root, {1}, true);
    f.tree.SetOpen(f.root, {1, 1}, true);
    f.tree.SetOpen(f.root, {0}, false);
    rows = f.tree.Build(f.myGames, f.root, nullptr, reminders);
    EXPECT_EQ(Lines(rows), (Text{"我的游戏 3 o", "  101", "  102 r2", "  105", "热门推荐 3 p h", "角色扮演 3 o", "  仙侠 1",
                                 "    经典 1 p", "  战争 2 o p", "休闲 2 p", "休闲 2 p", "type_no_name 1 p"}));

    // A new catalogue: a group at a remembered place but of another name does not open.
    f.root.subgroups[1].name = "策略";
    rows = f.tree.Build(f.myGames, f.root, nullptr, {});
    EXPECT_FALSE(rows[5].open);
    EXPECT_FALSE(rows[8].open);
}

TEST(AppTree, FilteredBuild) {
    struct Case {
        const char* what;
        std::vector<int> matching;
        Text expected;
        int hotFallback;
    } cases[] = {
        {"own games and one leaf",
         {102, 106},
         {"我的游戏 1 o", "  102", "热门推荐 0 o h", "角色扮演 1 o", "  仙侠 0 o", "    经典 0 o", "  战争 1 o", "    106",
          "休闲 0 o", "休闲 1 o", "  102", "type_no_name 0 o"},
         -1},
        {"a game in several groups",
         {105},
         {"我的游戏 1 o", "  105", "热门推荐 1 o h", "  105", "角色扮演 1 o", "  仙侠 1 o", "    经典 1 o", "      105",
          "  战争 0 o", "休闲 0 o", "休闲 0 o", "type_no_name 0 o"},
         -1},
        {"nothing matches",
         {},
         {"我的游戏 0 o", "热门推荐 0 o h", "角色扮演 0 o", "  仙侠 0 o", "    经典 0 o", "  战争 0 o", "休闲 0 o", "休闲 0 o",
          "type_no_name 0 o"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.tree.Build(f.myGames, f.root, nullptr, {});  // the first, normal build opens the hot group
        AppTree::Filter filter = [&](const AppItem& item) {
            return std::find(c.matching.begin(), c.matching.end(), item.id) != c.matching.end();
        };
        std::vector<AppTreeRow> rows = f.tree.Build(f.myGames, f.root, &filter, {});
        EXPECT_EQ(Lines(rows), c.expected);
        EXPECT_EQ(f.tree.HotFallbackRow(), c.hotFallback);
        if (c.hotFallback >= 0) {
            const AppTreeRow& hot = rows[size_t(c.hotFallback)];
            const AppGroup* group = FindGroup(f.root, hot.path);
            ASSERT_NE(group, nullptr);
            std::vector<AppTreeRow> games = f.tree.GameRows(group->items, c.hotFallback, hot.level + 1, nullptr, {});
            std::vector<int> ids;
            for (const AppTreeRow& g : games) {
                ids.push_back(g.item.id);
                EXPECT_EQ(g.parent, c.hotFallback);
                EXPECT_EQ(g.level, 1);
            }
            EXPECT_EQ(ids, (std::vector<int>{101, 103, 105}));
        }
    }
}

TEST(AppTree, GroupsAreFoundByPlace) {
    Fixture f;
    std::vector<AppTreeRow> rows = f.tree.Build(f.myGames, f.root, nullptr, {});
    std::vector<std::vector<int>> leisure;
    for (const AppTreeRow& row : rows)
        if (row.name == "休闲") leisure.push_back({FindGroup(f.root, row.path)->items[0].id, FindGroup(f.root, row.path)->items[1].id});
    EXPECT_EQ(leisure, (std::vector<std::vector<int>>{{104, 108}, {102, 107}}));
    EXPECT_EQ(FindGroup(f.root, {1, 0, 0})->name, "经典");
    EXPECT_EQ(FindGroup(f.root, {}), &f.root);
    EXPECT_EQ(FindGroup(f.root, {9}), nullptr);
    EXPECT_EQ(FindGroup(f.root, {1, -1}), nullptr);
    EXPECT_EQ(LoadingPlaceholder().id, 0);
    EXPECT_EQ(LoadingPlaceholder().name, kLoadingTitle);
}

TEST(AppRows, ReminderButton) {
    struct Case {
        bool myGame;
        int reminders;
        bool hovered;
        bool visible;
        const char* skin;
    } cases[] = {
        {false, 0, false, false, nullptr}, {false, 3, true, false, nullptr},
        {true, 0, false, false, "applist_hastime_btn"}, {true, 0, true, true, "applist_hastime_btn"},
        {true, 1, false, true, "applist_settime_btn"}, {true, 2, true, true, "applist_settime_btn"},
    };
    for (const Case& c : cases) {
        ReminderButtonLook look = GetReminderButtonLook(c.myGame, c.reminders, c.hovered);
        EXPECT_EQ(look.visible, c.visible) << c.myGame << c.reminders << c.hovered;
        EXPECT_STREQ(look.skin, c.skin) << c.myGame << c.reminders << c.hovered;
    }
}

TEST(AppRows, Geometry) {
    EXPECT_EQ(AppRowSize(230, true), kit::Size(230, 20));
    EXPECT_EQ(AppRowSize(0, false), kit::Size(250, 20));
    EXPECT_EQ(GameIconRect(0), kit::RectC(2, 2, 16, 16));
    EXPECT_EQ(GameIconRect(2), kit::RectC(34, 2, 16, 16));
    EXPECT_EQ(GameNameX(1), 44);
    EXPECT_EQ(ReminderButtonRect(kit::Size(250, 20)), kit::RectC(224, 2, 16, 16));
    EXPECT_EQ(GroupTextX(1), 18);
    EXPECT_STREQ(GroupExpandImage(0, true), "tree_expand_l1");
    EXPECT_STREQ(GroupExpandImage(0, false), "tree_retract_l1");
    EXPECT_STREQ(GroupExpandImage(2, true), "tree_expand_l2");
    EXPECT_STREQ(GroupExpandImage(1, false), "tree_retract_l2");
    EXPECT_TRUE(GroupNameBold(0));
    EXPECT_FALSE(GroupNameBold(1));
    EXPECT_EQ(GroupCountText(0), "");
    EXPECT_EQ(GroupCountText(12), "(12)");
}

}  // namespace
}  // namespace lobby
