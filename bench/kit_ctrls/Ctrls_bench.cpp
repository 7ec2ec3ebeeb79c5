// Painting a tree of 2,000 rows (its view, and after scrolling), rebuilding it, and laying out
// a one-page QTF prompt.
#include <benchmark/benchmark.h>
#include "kit/ctrls/TreeCtrl.h"
#include "kit/draw/ImageDraw.h"
#include "kit/host/Host.h"
#include "kit/richtext/RichText.h"

namespace {

using namespace kit;

// Clearing first lets a caller refill the same tree. Each 50th row first starts a new group under
// node 0, so 2000 rows give 40 groups and 2040 added nodes.
void Fill(TreeCtrl& t, int rows) {
    t.Clear();
    int group = 0;
    for (int i = 0; i < rows; ++i) {
        if (i % 50 == 0) group = t.Add(0, Image(), "group", true);
        t.Add(group, Image(), "game row");
    }
    t.OpenDeep(0);
}

void BM_TreePaint2000Rows(benchmark::State& state) {
    host::SetBackend(host::Backend::HEADLESS);
    TreeCtrl t;
    t.NoRoot().WholeLineSelection();
    Fill(t, 2000);
    t.SetRect(0, 0, 250, 600);
    // Syncing here keeps that work for the fresh rows out of the timed loop.
    t.SyncTree();
    int y = 0;
    for (auto _ : state) {
        t.ScrollTo(y);
        // A step of 997 is larger than the 600-pixel view, so consecutive scroll positions are
        // more than a view apart.
        y = (y + 997) % 30000;
        ImageDraw iw(250, 600);
        t.DrawCtrl(iw);
        benchmark::DoNotOptimize(iw.GetResult());
    }
}
BENCHMARK(BM_TreePaint2000Rows)->Unit(benchmark::kMillisecond);

// From the second pass on, the timing also includes clearing the 2000 rows left by the pass
// before.
void BM_TreeRebuild2000Rows(benchmark::State& state) {
    host::SetBackend(host::Backend::HEADLESS);
    TreeCtrl t;
    t.NoRoot();
    t.SetRect(0, 0, 250, 600);
    for (auto _ : state) {
        Fill(t, 2000);
        t.SyncTree();
        benchmark::DoNotOptimize(t.GetLineCount());
    }
}
BENCHMARK(BM_TreeRebuild2000Rows)->Unit(benchmark::kMillisecond);

void BM_QtfPromptLayout(benchmark::State& state) {
    String qtf = "[G1 [*=2 澜星游戏大厅已升级到1.2.3最新版]&&";
    for (int i = 0; i < 20; ++i)
        qtf.Cat("[+75 修复了若干问题，improved the game list and the login window, 提高了稳定性。]&");
    qtf.Cat("[+75 [a50 您输入的帐号或密码错误。]&可以使用[^http://site.test/pw^ 找回密码]]");
    Zoom z = GetRichTextStdScreenZoom();
    for (auto _ : state) {
        // A new RichText each pass puts parsing in the timing and keeps a layout held by the
        // previous object from being reused.
        RichText t(qtf);
        benchmark::DoNotOptimize(t.GetHeight(z, 360));
        benchmark::DoNotOptimize(t.GetWidth(z));
    }
}
BENCHMARK(BM_QtfPromptLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
