// Painting a 1000×700 window of 200 controls off-screen, whole and in part; and dispatching
// pointer moves across it.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "kit/ctrl/CtrlFrame.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/draw/Draw.h"
#include "kit/draw/ImageDraw.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"

namespace {

using namespace kit;

// With i from 0 to 199, red stays within 40 to 239 and blue within 51 to 200, so no colour
// component leaves the byte range.
class Cell : public Ctrl {
public:
    explicit Cell(int i) : i(i) {}
    void Paint(Draw& w) override {
        Size sz = GetSize();
        w.DrawRect(sz, Color(40 + i % 200, 80, 200 - i % 150));
        w.DrawRect(4, 4, sz.cx - 8, 6, White());
        w.DrawText(4, 12, "Item", StdFont(), Black());
    }
    void MouseMove(Point, dword) override { ++moves; }
    int i;
    int moves = 0;
};

// 20 × 10 cells of 46 × 66 in a framed panel, on a 1000 × 700 window.
struct Scene {
    Scene() {
        // The backend has to be chosen before the window opens.
        host::SetBackend(host::Backend::HEADLESS);
        win.SetRect(0, 0, 1000, 700);
        win << panel.SizePos();
        panel.SetFrame(border);
        for (int i = 0; i < 200; ++i) {
            cells.push_back(std::make_unique<Cell>(i));
            // Columns are 49 apart and 46 wide, leaving gaps of 3. The last column starts at 4 +
            // 19 * 49 = 935 and ends at 981; the last row starts at 4 + 9 * 69 = 625 and ends at
            // 691, so the grid fits.
            panel << cells.back()->LeftPos(4 + (i % 20) * 49, 46).TopPos(4 + (i / 20) * 69, 66);
        }
        win.Open();
    }
    ~Scene() { win.Close(); }
    // Members are destroyed in reverse order, so the cells go before the panel and window that
    // show them, and the border outlives the panel framed with it.
    BorderFrame border{2};
    TopWindow win;
    Ctrl panel;
    std::vector<std::unique_ptr<Cell>> cells;
};

void BM_PaintWholeWindow(benchmark::State& state) {
    Scene scene;
    ImageDraw w(1000, 700);
    for (auto _ : state) scene.win.CtrlPaint(w, Rect(0, 0, 1000, 700));
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PaintWholeWindow)->Unit(benchmark::kMillisecond);

void BM_PaintOneCellArea(benchmark::State& state) {
    Scene scene;
    ImageDraw w(1000, 700);
    // Cell 57 is in column 17 of row 2, counting from 0.
    Rect r = scene.cells[57]->GetScreenRect();
    for (auto _ : state) scene.win.CtrlPaint(w, r);
}
BENCHMARK(BM_PaintOneCellArea)->Unit(benchmark::kMicrosecond);

void BM_DispatchPointerMoves(benchmark::State& state) {
    Scene scene;
    // The handle exists because the Scene constructor has already opened the window.
    auto* h = host::FindHeadlessWindow(scene.win.GetHWND());
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 1000;
        h->SendMouse({HOST_MOVE, HOST_NOBUTTON, Point(x, 350), 0, 0, 0});
    }
}
BENCHMARK(BM_DispatchPointerMoves);

}  // namespace

BENCHMARK_MAIN();
