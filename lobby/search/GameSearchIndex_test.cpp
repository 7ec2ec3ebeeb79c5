#include "lobby/search/GameSearchIndex.h"

#include <gtest/gtest.h>

#include <random>

#include "lobby/search/PinyinDict.h"
#include "lobby/search/test/MatchCases.h"
#include "lobby/search/test/TableCharacters.h"

namespace lobby {
namespace {

std::vector<int> Ids(const std::vector<AppItem>& items) {
    std::vector<int> ids;
    for (const AppItem& item : items) ids.push_back(item.id);
    return ids;
}

// 10,000 games in 100 groups (some nested), 15 own games, names of Chinese characters with now
// and then Latin words, digits, blanks, characters without readings or a broken byte. The
// characters come from a small pool so that queries made from names hit many games.
struct Generated {
    std::mt19937 random{7};
    std::vector<std::string> pool;
    std::vector<std::string> names;
    std::vector<AppItem> myGames;
    AppGroup root;

    Generated() {
        std::vector<std::string> chars = test::TableCharacters();
        std::shuffle(chars.begin(), chars.end(), random);
        pool.assign(chars.begin(), chars.begin() + 300);
        for (const char* extra : {"①", "中", "国", "大", "话", "西", "游", "长", "乐", "行"}) pool.push_back(extra);
        int id = 1;
        for (int g = 0; g < 100; ++g) {
            AppGroup& group = g % 10 == 9 ? root.subgroups.back().subgroups.emplace_back() : root.subgroups.emplace_back();
            for (int i = 0; i < 100; ++i) {
                AppItem& item = group.items.emplace_back();
                item.id = random() % 50 == 0 ? id - 7 : id;  // now and then an id listed before
                ++id;
                item.name = Name();
                names.push_back(item.name);
            }
        }
        for (int i = 0; i < 15; ++i) myGames.push_back(root.subgroups[size_t(i * 3)].items[size_t(i)]);
    }

    size_t Pick(size_t n) { return random() % n; }

    std::string Name() {
        static const char* const words[] = {" Online", "3D", "Dragon Road", " 2", "ZHONG", "Q-Q", " ", "\xFF", "é"};
        std::string text;
        for (size_t n = 1 + Pick(6); n > 0; --n) text += pool[Pick(pool.size())];
        if (Pick(6) == 0) text.insert(Pick(2) ? text.size() : 0, words[Pick(std::size(words))]);
        return text;
    }

    // A text the user might type for a name: a run of its characters, each as itself, an
    // initial, a whole reading or one cut short, in any case, with blanks now and then.
    std::string QueryFrom(const std::string& name) {
        const PinyinDict& dict = PinyinDict::Instance();
        std::vector<std::string> chars;
        for (size_t at = 0; at < name.size();) {
            size_t length = static_cast<unsigned char>(name[at]) >= 0xE0 ? 3 : 1;
            chars.push_back(name.substr(at, length));
            at += length;
        }
        size_t first = Pick(chars.size()), count = 1 + Pick(std::min<size_t>(4, chars.size() - first));
        std::string text;
        for (size_t i = first; i < first + count; ++i) {
            PinyinDict::Readings readings = dict.Find(chars[i]);
            if (readings.empty() || Pick(5) == 0) {
                text += chars[i];
            } else {
                std::string key(dict.Key(readings[Pick(readings.size())]));
                size_t keep = Pick(3) == 0 ? key.size() : Pick(2) ? 1 : 1 + Pick(key.size());
                text += key.substr(0, keep);
            }
            if (Pick(8) == 0) text += ' ';
        }
        if (Pick(4) == 0)
            for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    std::string RandomLetters() {
        std::string text;
        for (size_t n = 1 + Pick(8); n > 0; --n) text += char('a' + Pick(26));
        return text;
    }

    std::vector<std::string> Queries(int n) {
        std::vector<std::string> queries = {"zhongguo", "qqqq", "zhuangshuangchuang", "中国", "zg", "z", "3d", "q-q",
                                            "dragon road", "dr road", "1", "zhong guo", "é", "\xFF", "online", "  z ",
                                            "ei", "il", "ne", "dro", "zho", "d r"};
        while (int(queries.size()) < n)
            queries.push_back(Pick(3) == 0 ? RandomLetters() : QueryFrom(names[Pick(names.size())]));
        return queries;
    }
};

Generated& TheCatalogue() {
    static Generated* generated = new Generated;
    return *generated;
}

// The traits never rule out a name the matcher takes: every name against every query.
TEST(GameSearchIndex, TraitsNeverRuleOutAMatch) {
    Generated& g = TheCatalogue();
    std::vector<NameTraits> traits;
    for (const std::string& name : g.names) traits.push_back(TraitsOf(name));
    size_t matches = 0, ruledOut = 0;
    for (const std::string& query : g.Queries(120)) {
        GameMatch match(query);
        PatternNeeds needs(query);
        for (size_t i = 0; i < g.names.size(); ++i) {
            const bool may = needs.MayMatch(traits[i]);
            const bool matched = match(g.names[i]);
            ASSERT_TRUE(may || !matched) << '"' << g.names[i] << "\" ruled out for \"" << query << '"';
            matches += matched;
            ruledOut += !may;
        }
    }
    EXPECT_GT(matches, 1000u);  // the queries do find games
    EXPECT_GT(ruledOut, matches);
    for (const test::MatchCase& c : test::MatchCases()) {
        if (MatchSearchText(c.name, c.pattern, false, 0)) {
            EXPECT_TRUE(PatternNeeds(c.pattern).MayMatch(TraitsOf(c.name))) << c.name << " / " << c.pattern;
        }
    }
}

TEST(GameSearchIndex, TraitsRuleOutWhatCannotMatch) {
    struct Case {
        const char* name;
        const char* pattern;
    } cases[] = {
        {"中国", "qqqq"},          // no reading starts with q
        {"中国", "中华"},          // 华 is not in the name
        {"奇", "qq"},              // one character cannot start two parts
        {"奇奇", "qqq"},
        {"中国", "zhongguohao"},   // more parts than characters
        {"Dragon", "dx"},          // no x at all
        {"Dragon", "3"},
        {"饿北", "ei"},            // the e starts 饿; "ei" is inside 北's reading only
        {"恶魔 Online", "ei"},     // no character with an i next to one with an e
        {"Online", "il"},          // l comes before i
        {"Q-Q", "qq"},             // the dash between is a miss
    };
    for (const Case& c : cases) EXPECT_FALSE(PatternNeeds(c.pattern).MayMatch(TraitsOf(c.name))) << c.name << " / " << c.pattern;
}

// The indexed search gives what the plain one gives, for fresh texts and for texts typed on,
// cut back and typed again (the memory of the last search).
TEST(GameSearchIndex, FindsWhatThePlainSearchFinds) {
    Generated& g = TheCatalogue();
    GameSearchIndex index;
    index.Build(g.myGames, g.root);
    EXPECT_EQ(index.GameCount(), 15u + 10000u);
    for (const std::string& query : g.Queries(60)) {
        const std::vector<int> plain = Ids(FindGames(query, g.myGames, g.root));
        GameSearchIndex fresh;
        ASSERT_EQ(Ids(FindGames(query, g.myGames, g.root, fresh)), plain) << '"' << query << '"';
        // Typed character by character, then cut back by one and typed again.
        for (size_t end = 1; end <= query.size(); ++end) {
            if (end < query.size() && (static_cast<unsigned char>(query[end]) & 0xC0) == 0x80) continue;
            const std::string typed = query.substr(0, end);
            ASSERT_EQ(Ids(FindGames(typed, g.myGames, g.root, index)), Ids(FindGames(typed, g.myGames, g.root)))
                << '"' << typed << "\" typed on towards \"" << query << '"';
        }
        const std::string shorter = query.substr(0, query.size() - 1);
        EXPECT_EQ(Ids(FindGames(shorter, g.myGames, g.root, index)), Ids(FindGames(shorter, g.myGames, g.root)));
        EXPECT_EQ(Ids(FindGames(query, g.myGames, g.root, index)), plain) << '"' << query << '"';
    }
}

TEST(GameSearchIndex, FollowsTheGames) {
    std::vector<AppItem> mine(1);
    mine[0].id = 1;
    mine[0].name = "中国象棋";
    AppGroup root;
    root.subgroups.emplace_back().items = mine;
    root.subgroups[0].items[0].id = 2;
    GameSearchIndex index;
    EXPECT_EQ(Ids(FindGames("zg", mine, root, index)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(FindGames("zgx", mine, root, index)), (std::vector<int>{1, 2}));
    // A text ending inside a character matches nothing, and narrows nothing.
    EXPECT_TRUE(FindGames("\xE4\xB8", mine, root, index).empty());
    EXPECT_EQ(Ids(FindGames("中国", mine, root, index)), (std::vector<int>{1, 2}));

    // Another game: the number of games changed, the index follows by itself.
    AppItem& added = root.subgroups[0].items.emplace_back();
    added.id = 3;
    added.name = "战国象棋";
    EXPECT_EQ(Ids(FindGames("zgxq", mine, root, index)), (std::vector<int>{1, 2, 3}));

    // A name changed in place: after Build, the search follows it (and forgets the last text).
    root.subgroups[0].items[1].name = "Dragon";
    index.Build(mine, root);
    EXPECT_EQ(Ids(FindGames("zgxq", mine, root, index)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(FindGames("dr", mine, root, index)), std::vector<int>{3});
    EXPECT_TRUE(FindGames("  ", mine, root, index).empty());
    EXPECT_EQ(Ids(FindGames("  dr", mine, root, index)), std::vector<int>{3});  // blanks narrow nothing
}

}  // namespace
}  // namespace lobby
