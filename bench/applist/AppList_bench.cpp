// The game tree with 2,000 game rows: painting a view of it off-screen, scrolling a page and
// painting, and building it again (a search filter that matches every game).
#include <benchmark/benchmark.h>

#include "kit/draw/ImageDraw.h"
#include "kit/host/Host.h"
#include "lobby/applist/test/TreeFixture.h"

namespace {

using lobby::test::Game;
using lobby::test::Group;

// 20 groups of 100 games, every group open: 2,000 game rows.
struct BigTree {
    lobby::DataManager store{"bench"};
    lobby::AppList tree;
    kit::ImageDraw canvas{kit::Size(250, 600)};

    BigTree() {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        lobby::test::EnsureSkin();
        for (int g = 0; g < 20; ++g) {
            std::vector<lobby::AppItem> games;
            // Ids run from 1000 to 2999 without a repeat, as each group starts 100 after the one
            // before.
            for (int i = 0; i < 100; ++i) games.push_back(Game(1000 + g * 100 + i, "游戏" + std::to_string(g * 100 + i)));
            store.groupTree.subgroups.push_back(Group("分组" + std::to_string(g), games));
        }
        tree.SetRect(0, 0, 250, 600);
        tree.filter = [](const lobby::AppItem*, const lobby::AppItem*) { return true; };
        tree.SetFilterMode(true);
        tree.BindStore(store);
        tree.SyncTree();
    }
    void Paint() {
        // The fill covers the previous frame's pixels, and its cost is part of each measured
        // paint.
        canvas.DrawRect(0, 0, 250, 600, kit::White());
        tree.DrawCtrl(canvas, 0, 0);
    }
};

// Built on the first call and shared by the three benchmarks, which fetch it before their timed
// loops, so building it is not measured there. The library may call a benchmark function several
// times to settle its iteration count, and the tree is not built again for that. Its state is
// shared as well: a scroll position stays for whichever benchmark runs next. It is not deleted, so
// its destructor does not run at exit.
BigTree& Tree() {
    static BigTree* tree = new BigTree;
    return *tree;
}

void BM_PaintView(benchmark::State& state) {
    BigTree& t = Tree();
    for (auto _ : state) t.Paint();
}
BENCHMARK(BM_PaintView)->Unit(benchmark::kMicrosecond);

void BM_ScrollPageAndPaint(benchmark::State& state) {
    BigTree& t = Tree();
    int y = 0;
    for (auto _ : state) {
        // Moves on by one view height per round; after 39600 the sum 40200 wraps to 200, so the
        // next pass stops at other offsets.
        y = (y + 600) % 40000;
        t.tree.ScrollTo(y);
        t.Paint();
    }
}
BENCHMARK(BM_ScrollPageAndPaint)->Unit(benchmark::kMicrosecond);

void BM_RebuildFiltered(benchmark::State& state) {
    BigTree& t = Tree();
    for (auto _ : state) {
        t.tree.Rebuild();
        t.tree.SyncTree();
    }
    // Read after the loop, outside the timing; it shows how many lines the measured tree had.
    state.counters["rows"] = t.tree.GetLineCount();
}
BENCHMARK(BM_RebuildFiltered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
