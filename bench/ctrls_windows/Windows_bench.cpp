// The custom frame and the list view: painting a 1000×700 custom-frame window and its shadow,
// cutting its outline and shadow after a resize, and scrolling a list of 2,000 cells by a page.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "ctrls/list/ListView.h"
#include "ctrls/ncwindow/NcShadow.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/draw/Draw.h"
#include "kit/draw/ImageDraw.h"
#include "kit/host/Host.h"
#include "kit/image/ImageBuffer.h"

namespace {

using namespace kit;

// A 40 × 44 frame picture: a four-pixel soft edge, a border, a caption band and a body.
Image FramePicture() {
    ImageBuffer b(40, 44);
    const int shade[4] = {20, 45, 75, 110};
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 40; ++x) {
            int edge = std::min({x, y, 39 - x, 43 - y});
            Color c = edge < 4 ? Black() : edge == 4 ? Color(40, 70, 120) : y < 34 ? Color(60, 120, 200) : Color(244, 246, 250);
            b[y][x] = ToRGBA(c, edge < 4 ? shade[edge] : 255);
        }
    b.Premultiply();
    b.SetHotSpot(Point(6, 36));
    b.Set2ndSpot(Point(33, 37));
    return Image(b);
}

struct FrameScene {
    FrameScene() {
        host::SetBackend(host::Backend::HEADLESS);
        style = ctrls::NcCtrlBase::StyleDefault();
        style.has_nc = false;
        style.shadow = 2;
        style.bg = style.bg_nofocus = FramePicture();
        style.title_height = 30;
        win.SetStyle(&style);
        win.SetCaption("A custom-frame window");
        win.SetRect(0, 0, 1000, 700);
        win.Open();
    }
    ~FrameScene() { win.Close(); }
    ctrls::NcCtrlBase::Style style;
    ctrls::NcWindow win;
};

void BM_PaintFrameWindow(benchmark::State& state) {
    FrameScene scene;
    ImageDraw w(1000, 700);
    for (auto _ : state) scene.win.CtrlPaint(w, Rect(0, 0, 1000, 700));
}
BENCHMARK(BM_PaintFrameWindow)->Unit(benchmark::kMillisecond);

// A ring of the shadow paints the same frame over the window's rectangle.
void BM_PaintShadowRing(benchmark::State& state) {
    FrameScene scene;
    ctrls::NcCtrlBase::Shadow ring(&scene.win, &scene.win);
    ring.SetRect(0, 0, 1000, 700);
    ImageDraw w(1000, 700);
    for (auto _ : state) ring.CtrlPaint(w, Rect(0, 0, 1000, 700));
}
BENCHMARK(BM_PaintShadowRing)->Unit(benchmark::kMillisecond);

// What a resize costs: the outline's mask and the window's band (no rings without a compositor).
void BM_UpdateWindowShape(benchmark::State& state) {
    FrameScene scene;
    Image bg = scene.style.bg.To<Image>();
    int cy = 700;
    for (auto _ : state) {
        cy = cy == 700 ? 701 : 700;
        scene.win.UpdateWindowShape(RectC(0, 0, 1000, cy), bg);
    }
}
BENCHMARK(BM_UpdateWindowShape)->Unit(benchmark::kMillisecond);

// The layered shadow window's picture for a 1000 × 700 window.
void BM_LayeredShadowPicture(benchmark::State& state) {
    Image bg = FramePicture();
    for (auto _ : state) benchmark::DoNotOptimize(ctrls::ShadowWnd::Stretch(bg, Size(1000, 700)));
}
BENCHMARK(BM_LayeredShadowPicture)->Unit(benchmark::kMillisecond);

class Cell : public Ctrl {
public:
    void Paint(Draw& w) override { w.DrawRect(GetSize(), Color(90, 160, 120)); }
};

// 2,000 cells of 60 × 40 in a 600 × 400 list: one page down per iteration, then back to the top.
void BM_ListViewScrollPage(benchmark::State& state) {
    host::SetBackend(host::Backend::HEADLESS);
    TopWindow win;
    ctrls::ListView list;
    win.SetRect(0, 0, 600, 400);
    win << list.SizePos();
    std::vector<std::unique_ptr<Cell>> cells;
    list.CellSpace(8, 8).CellSize(60, 40);
    for (int i = 0; i < 2000; ++i) {
        cells.push_back(std::make_unique<Cell>());
        list.Add(*cells.back());
    }
    win.Open();
    list.SetFocus();
    ImageDraw w(600, 400);
    int max = list.GetScrollBar().GetMax();
    for (auto _ : state) {
        if (list.GetScroll() >= max) list.ScrollTo(0);
        list.Key(K_PAGEDOWN, 1);
        win.CtrlPaint(w, Rect(0, 0, 600, 400));
    }
    win.Close();
}
BENCHMARK(BM_ListViewScrollPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
