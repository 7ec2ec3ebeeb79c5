// The game search per keystroke over a 10,000-game catalogue, and the pattern that costs
// exponential time without the matcher's memory of explored states.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "lobby/search/GameSearch.h"
#include "lobby/search/PinyinMatch.h"
#include "lobby/search/PinyinTable.h"

namespace {

// The table's Chinese characters (not the digit groups), to draw names from.
std::vector<std::string> TableCharacters() {
    std::vector<std::string> chars;
    std::string_view table = lobby::PinyinTable().substr(3);
    for (int group = 0; !table.empty() && table.front() != '\0'; ++group) {
        size_t keyEnd = table.find('\0');
        size_t charsEnd = table.find('\0', keyEnd + 1);
        if (group >= 10)
            for (size_t i = keyEnd + 1; i + 3 <= charsEnd; i += 3) chars.emplace_back(table.substr(i, 3));
        table.remove_prefix(charsEnd + 1);
    }
    return chars;
}

// 10,000 games of 2 to 6 characters (one in ten with a Latin word) in 100 groups of 100,
// and 15 own games.
struct Catalogue {
    std::vector<lobby::AppItem> myGames;
    lobby::AppGroup root;

    Catalogue() {
        std::vector<std::string> chars = TableCharacters();
        std::mt19937 random(42);
        auto name = [&] {
            std::string text;
            for (int n = 2 + int(random() % 5); n > 0; --n) text += chars[random() % chars.size()];
            if (random() % 10 == 0) text += " Online";
            return text;
        };
        int id = 1;
        for (int g = 0; g < 100; ++g) {
            lobby::AppGroup& group = root.subgroups.emplace_back();
            group.name = name();
            for (int i = 0; i < 100; ++i) {
                lobby::AppItem& item = group.items.emplace_back();
                item.id = id++;
                item.name = name();
            }
        }
        for (int i = 0; i < 15; ++i) myGames.push_back(root.subgroups[size_t(i)].items[0]);
    }
};

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

// One keystroke's search: stops at 20 results, or scans everything when few games match.
void BM_SearchKeystroke(benchmark::State& state, const char* text) {
    const Catalogue& c = TheCatalogue();
    size_t found = 0;
    for (auto _ : state) {
        std::vector<lobby::AppItem> results = lobby::FindGames(text, c.myGames, c.root);
        found = results.size();
        benchmark::DoNotOptimize(results);
    }
    state.counters["results"] = double(found);
}
BENCHMARK_CAPTURE(BM_SearchKeystroke, one_letter_z, "z")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, initials_zg, "zg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, syllables_zhongguo, "zhongguo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, no_match_qqqq, "qqqq")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, no_match_long, "zhuangshuangchuang")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, chinese, "中国")->Unit(benchmark::kMicrosecond);

// Every name of the catalogue against one pattern, no result limit (the tree's filter).
void BM_FilterAll(benchmark::State& state, const char* text) {
    const Catalogue& c = TheCatalogue();
    for (auto _ : state) {
        lobby::PinyinMatcher matcher(text);
        int hits = 0;
        for (const lobby::AppGroup& g : c.root.subgroups)
            for (const lobby::AppItem& item : g.items) hits += matcher.Matches(item.name);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK_CAPTURE(BM_FilterAll, zg, "zg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterAll, x, "x")->Unit(benchmark::kMicrosecond);

// Characters whose only short readings are one letter ("阿": a, e) against that letter n
// times and a "b" that never matches: without memory of explored states, 2^n paths.
void BM_Adversarial(benchmark::State& state) {
    std::string name, pattern;
    for (int i = 0; i < state.range(0); ++i) {
        name += "阿";
        pattern += "a";
    }
    pattern += "b";
    for (auto _ : state) benchmark::DoNotOptimize(lobby::MatchSearchText(name, pattern, false, 0));
}
BENCHMARK(BM_Adversarial)->Arg(20)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
