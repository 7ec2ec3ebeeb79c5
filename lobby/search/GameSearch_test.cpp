/*
 * Checks the search without a window: which games a text finds and in what order, the collector
 * that reports each added row, the usage event's name and the pop-up's height. Catalogue holds
 * more than twenty matching games, some of them repeated, so that order, single listing and limit
 * all show in one list of ids.
 */
#include "lobby/search/GameSearch.h"

#include <gtest/gtest.h>

namespace lobby {
namespace {

AppItem Game(int id, std::string name) {
    AppItem item;
    item.id = id;
    item.name = std::move(name);
    return item;
}

std::vector<int> Ids(const std::vector<AppItem>& items) {
    std::vector<int> ids;
    for (const AppItem& item : items) ids.push_back(item.id);
    return ids;
}

// The user's games, then a catalogue whose first group has games and a sub-group.
struct Catalogue {
    std::vector<AppItem> myGames{Game(1, "中国象棋"), Game(2, "Dragon Road"), Game(3, "战国风云")};
    AppGroup root;

    Catalogue() {
        AppGroup& top = root.subgroups.emplace_back();
        top.name = "热门推荐";
        top.items = {Game(3, "战国风云"), Game(4, "战歌")};
        AppGroup& sub = top.subgroups.emplace_back();
        sub.name = "战争";
        for (int id = 100; id < 125; ++id) sub.items.push_back(Game(id, "中国" + std::to_string(id)));
        // Adding to root.subgroups may move its groups, so top and sub must not be used from here
        // on.
        AppGroup& last = root.subgroups.emplace_back();
        last.items = {Game(200, "诸葛"), Game(1, "中国象棋")};
    }
};

TEST(GameSearch, OwnGamesFirstEachOnceAtMostTwenty) {
    Catalogue c;
    std::vector<int> expected = {1, 3, 4};
    // Games 1 and 3 of the user and 4 of the hot group leave 17 of the twenty places, which 100 to
    // 116 fill; 200 also has the initials z and g but comes after the limit.
    for (int id = 100; id < 117; ++id) expected.push_back(id);
    EXPECT_EQ(Ids(FindGames("zg", c.myGames, c.root)), expected);

    // A group's games come before its sub-groups'; the catalogue's copy of an own game is
    // not listed again.
    EXPECT_EQ(Ids(FindGames("zh", c.myGames, c.root)), (std::vector<int>{1, 3, 4, 100, 101, 102, 103, 104, 105, 106,
                                                                          107, 108, 109, 110, 111, 112, 113, 114, 115, 116}));
    EXPECT_EQ(Ids(FindGames("zhuge", c.myGames, c.root)), std::vector<int>{200});
    // Containing the text is not enough: road, the second word of Dragon Road, finds nothing,
    // while dragon, at the start of the name, does.
    EXPECT_EQ(Ids(FindGames("road", c.myGames, c.root)), std::vector<int>{});
    EXPECT_EQ(Ids(FindGames("dragon", c.myGames, c.root)), std::vector<int>{2});
}

TEST(GameSearch, BlankTextFindsNothing) {
    Catalogue c;
    for (const char* text : {"", " ", "   "}) {
        EXPECT_FALSE(HasSearchText(text));
        EXPECT_TRUE(FindGames(text, c.myGames, c.root).empty()) << '"' << text << '"';
        GameMatch match(text);
        EXPECT_TRUE(match.IsBlank());
        EXPECT_FALSE(match(&c.myGames[0]));
    }
    EXPECT_TRUE(HasSearchText(" z"));
    EXPECT_FALSE(GameMatch("zg")(nullptr));
}

TEST(GameSearch, ResultsReportEachAddedRowAndStopWhenFull) {
    Catalogue c;
    std::vector<int> added;
    int offered = 0;
    // The comma counts each game put to the test, then accepts it.
    GameSearchResults results([&](const AppItem&) { return ++offered, true; },
                              [&](const AppItem& item) { added.push_back(item.id); });
    results.AddMatches(c.myGames);
    results.AddGroupMatches(c.root);
    EXPECT_TRUE(results.IsFull());
    EXPECT_EQ(added, Ids(results.Items()));
    EXPECT_EQ(offered, 21);  // 3 own games, 2 in the hot group (one a repeat), 16 in its sub-group
    // A full collector takes no further game; after Clear it accepts the same one.
    results.AddMatches({Game(999, "x")});
    EXPECT_EQ(results.Items().size(), kMaxGameResults);
    results.Clear();
    results.AddMatches({Game(999, "x")});
    EXPECT_EQ(Ids(results.Items()), std::vector<int>{999});
}

TEST(GameSearch, UsageEventNameIsBounded) {
    EXPECT_EQ(SearchKeyEvent("zg"), "search_key-zg");
    EXPECT_EQ(SearchKeyEvent("中国象棋"), "search_key-中国象棋");
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "国";
    // The limit counts characters, not bytes: 32 of them are 96 bytes of 国 but 32 bytes of a.
    std::string cut;
    for (int i = 0; i < 32; ++i) cut += "国";
    EXPECT_EQ(SearchKeyEvent(longText), "search_key-" + cut);
    EXPECT_EQ(SearchKeyEvent(std::string(100, 'a')), "search_key-" + std::string(32, 'a'));
}

TEST(GameSearch, PopUpHeight) {
    // With results the height is items * row + hint - 5, so 30 items give 615, cut to 440. Without
    // results it is hint + 12, so a hint of 5 gives 17, raised to 24.
    struct Case {
        int items, row, hint;
        bool results;
        int expected;
    } cases[] = {
        {2, 20, 20, true, 55},    // one result and the hidden root
        {21, 20, 20, true, 435},
        {30, 20, 20, true, 440},  // at most 440
        {0, 20, 20, false, 32},   // no result: hint + 12
        {0, 20, 5, false, 24},    // at least 24
        {1, 10, 10, true, 24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchPopUpHeight(c.items, c.row, c.hint, c.results), c.expected) << c.items << " " << c.hint;
}

}  // namespace
}  // namespace lobby
