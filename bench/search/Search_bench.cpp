// The game search per keystroke over a 10,000-game catalogue: the matching alone (through the
// index, and the plain scan it replaced), and the whole keystroke of the search panel, matching
// and the pop-up's rebuild painted off-screen; and the pattern that costs exponential time
// without the matcher's memory of explored states.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Median.h"
#include "kit/draw/ImageDraw.h"
#include "kit/draw/KeptText.h"
#include "kit/host/Host.h"
#include "lobby/applist/test/TreeFixture.h"
#include "lobby/search/GameSearch.h"
#include "lobby/search/GameSearchIndex.h"
#include "lobby/search/GameSearchPanel.h"
#include "lobby/search/PinyinMatch.h"
#include "lobby/search/test/TableCharacters.h"

namespace {

// 10,000 games of 2 to 6 characters (one in ten with a Latin word) in 100 groups of 100,
// and 15 own games.
struct Catalogue {
    std::vector<lobby::AppItem> myGames;
    lobby::AppGroup root;

    Catalogue() {
        std::vector<std::string> chars = lobby::test::TableCharacters();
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

// The cases: the text typed, after a text that shares no start with it (so nothing narrows).
struct SearchCase {
    const char* name;
    const char* text;
};
constexpr SearchCase kCases[] = {
    {"one_letter_z", "z"},           {"initials_zg", "zg"},     {"syllables_zhongguo", "zhongguo"},
    {"no_match_qqqq", "qqqq"},       {"no_match_long", "zhuangshuangchuang"},
    {"chinese", "中国"},             {"common_letters_an", "an"}, {"vowels_eiou", "eiou"},
    {"vowels_ei", "ei"},  // e starts many names, few go on with i
};

constexpr const char* kOtherText = "x";  // a start no case shares

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The time a piece of work takes, and the CPU time of this thread in it (what other work on
// the machine adds by taking the core away is left out of that one).
struct Cost {
    double seconds = 0;
    double cpuSeconds = 0;
};

Cost CostOf(const std::function<void()>& work) {
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return Cost{std::chrono::duration<double>(end - start).count(), ThreadCpuSeconds() - cpuStart};
}

// One keystroke's matching through the index the panel keeps: stops at 20 results, or scans
// everything when few games match. The text before it narrows nothing.
void BM_SearchKeystroke(benchmark::State& state, const char* text) {
    const Catalogue& c = TheCatalogue();
    lobby::GameSearchIndex index;
    index.Build(c.myGames, c.root);
    size_t found = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lobby::FindGames(kOtherText, c.myGames, c.root, index));
        state.SetIterationTime(CostOf([&] {
                                   std::vector<lobby::AppItem> results = lobby::FindGames(text, c.myGames, c.root, index);
                                   found = results.size();
                                   benchmark::DoNotOptimize(results);
                               }).seconds);
    }
    state.counters["results"] = double(found);
}

// The same through the plain scan, every name through the matcher.
void BM_PlainSearch(benchmark::State& state, const char* text) {
    const Catalogue& c = TheCatalogue();
    size_t found = 0;
    for (auto _ : state) {
        std::vector<lobby::AppItem> results = lobby::FindGames(text, c.myGames, c.root);
        found = results.size();
        benchmark::DoNotOptimize(results);
    }
    state.counters["results"] = double(found);
}

// The search panel over the catalogue in a store, on a headless host.
struct Panel {
    kit::TopWindow win;
    lobby::DataManager store{"bench"};
    lobby::GameSearchPanel panel;
    kit::ImageDraw canvas{kit::Size(250, 460)};

    Panel() {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        lobby::test::EnsureSkin();
        win.SetRect(0, 0, 260, 700);
        win.Add(panel.SetRect(0, 0, 250, 680));
        win.Open();
        store.apps = TheCatalogue().myGames;
        store.groupTree = TheCatalogue().root;
        panel.BindStore(store);
        lobby::test::RunPosted();
        panel.edit.SetFocus();
    }

    // What the box's change does (the update its timer runs), then the pop-up painted.
    void Keystroke(const std::string& text) {
        panel.SetText(text);
        panel.UpdateSearch();
        Paint();
    }
    // The pop-up painted over the canvas as the last paint left it.
    void Paint() {
        const kit::Size size = panel.popup.GetSize();
        panel.popup.DrawCtrl(canvas, 0, 0);
        benchmark::DoNotOptimize(size);
    }
    // The canvas cleared before each measure, apart from it (this is no work of the pop-up's).
    void ClearCanvas() { canvas.DrawRect(0, 0, 250, 460, kit::White()); }
};

Panel& ThePanel() {
    static Panel* panel = new Panel;
    return *panel;
}

// The whole keystroke: the matching and the pop-up's rebuild with up to 20 rows (the text
// before it filled the list), painted. The counters split it (medians per keystroke): the
// update (matching, rows, the window's size) and the paint, in µs of time and of the thread's
// CPU time. The kit keeps text layouts between paints: they are dropped before the text before,
// so the new rows' names are laid out as on their first paint (the worst case) while the pop-up's
// hint, painted before, stays kept. `repaint_*` is the same pop-up painted once more, its texts
// kept.
void BM_WholeKeystroke(benchmark::State& state, const char* text) {
    Panel& p = ThePanel();
    std::vector<double> update, paint, updateCpu, paintCpu, wholeCpu, repaint, repaintCpu;
    for (auto _ : state) {
        kit::DropKeptText();
        p.Keystroke(kOtherText);
        const Cost updated = CostOf([&] {
            p.panel.SetText(text);
            p.panel.UpdateSearch();
        });
        p.ClearCanvas();
        const Cost painted = CostOf([&] { p.Paint(); });
        p.ClearCanvas();
        const Cost repainted = CostOf([&] { p.Paint(); });
        state.SetIterationTime(updated.seconds + painted.seconds);
        update.push_back(updated.seconds * 1e6);
        paint.push_back(painted.seconds * 1e6);
        updateCpu.push_back(updated.cpuSeconds * 1e6);
        paintCpu.push_back(painted.cpuSeconds * 1e6);
        wholeCpu.push_back((updated.cpuSeconds + painted.cpuSeconds) * 1e6);
        repaint.push_back(repainted.seconds * 1e6);
        repaintCpu.push_back(repainted.cpuSeconds * 1e6);
    }
    state.counters["update_us"] = benchsupport::Median(update);
    state.counters["paint_us"] = benchsupport::Median(paint);
    state.counters["update_cpu_us"] = benchsupport::Median(updateCpu);
    state.counters["paint_cpu_us"] = benchsupport::Median(paintCpu);
    state.counters["cpu_us"] = benchsupport::Median(wholeCpu);
    state.counters["repaint_us"] = benchsupport::Median(repaint);
    state.counters["repaint_cpu_us"] = benchsupport::Median(repaintCpu);
    state.counters["results"] = double(p.panel.popup.list.GetRowCount());
}

// Typing a text into the empty box, a character at a time: the slowest keystroke of each run,
// and the most CPU time a keystroke took (median over runs). Kept text layouts are dropped before
// each run, so the names shown are laid out as on their first paint.
void BM_TypedKeystrokes(benchmark::State& state, const char* text) {
    Panel& p = ThePanel();
    const std::string whole = text;
    int keystrokes = 0;
    std::vector<double> mostCpu;
    for (auto _ : state) {
        kit::DropKeptText();
        p.Keystroke("");
        double slowest = 0, most = 0;
        keystrokes = 0;
        for (size_t end = 1; end <= whole.size(); ++end) {
            if (end < whole.size() && (static_cast<unsigned char>(whole[end]) & 0xC0) == 0x80) continue;
            p.ClearCanvas();
            const Cost cost = CostOf([&] { p.Keystroke(whole.substr(0, end)); });
            slowest = std::max(slowest, cost.seconds);
            most = std::max(most, cost.cpuSeconds * 1e6);
            ++keystrokes;
        }
        state.SetIterationTime(slowest);
        mostCpu.push_back(most);
    }
    state.counters["keystrokes"] = keystrokes;
    state.counters["cpu_us"] = benchsupport::Median(mostCpu);
    state.counters["results"] = double(p.panel.popup.list.GetRowCount());
}

// Each family over every case, in this order.
const bool kRegistered = [] {
    using Run = void (*)(benchmark::State&, const char*);
    const std::pair<const char*, Run> families[] = {{"BM_SearchKeystroke", BM_SearchKeystroke},
                                                    {"BM_PlainSearch", BM_PlainSearch},
                                                    {"BM_WholeKeystroke", BM_WholeKeystroke},
                                                    {"BM_TypedKeystrokes", BM_TypedKeystrokes}};
    for (const auto& [family, run] : families)
        for (const SearchCase& c : kCases) {
            auto* bench = benchmark::RegisterBenchmark((std::string(family) + "/" + c.name).c_str(), run, c.text);
            bench->Unit(benchmark::kMicrosecond);
            if (run != BM_PlainSearch) bench->UseManualTime();
        }
    return true;
}();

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
