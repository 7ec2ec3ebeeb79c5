// Decoding and painting costs the GUI thread pays per frame or per downloaded picture.
#include <benchmark/benchmark.h>
#include "kit/draw/ChPaint.h"
#include "kit/draw/ImageDraw.h"
#include "kit/draw/TextUtil.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageString.h"
#include "kit/image/PNGEncoder.h"
#include "kit/image/Raster.h"

using namespace kit;

namespace {

Image Photo(int cx, int cy) {
    ImageBuffer b(cx, cy);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            b[y][x] = RGBA{std::uint8_t(x ^ y), std::uint8_t(x * 3 + y), std::uint8_t((x * y) >> 4), 255};
    return Image(b);
}

void DecodePng256(benchmark::State& state) {
    String png = PNGEncoder().SaveString(Photo(256, 256));
    for (auto _ : state) benchmark::DoNotOptimize(StreamRaster::LoadStringAny(png));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(png.size()));
}
BENCHMARK(DecodePng256);

void LoadImageString256(benchmark::State& state) {
    String s = StoreImageAsString(Photo(256, 256));
    for (auto _ : state) benchmark::DoNotOptimize(LoadImageFromString(s));
}
BENCHMARK(LoadImageString256);

void PaintTextLine(benchmark::State& state) {
    ImageDraw w(400, 30);
    Font font = StdFont(12);
    for (auto _ : state) w.DrawText(0, 0, "The quick brown fox jumps over the lazy dog", font, Black());
}
BENCHMARK(PaintTextLine);

void PaintChineseText(benchmark::State& state) {
    ImageDraw w(400, 30);
    Font font = Font().FaceName("宋体").Height(12);
    for (auto _ : state) w.DrawText(0, 0, "欢迎来到游戏大厅，今天玩什么游戏", font, Black());
}
BENCHMARK(PaintChineseText);

void MeasureText(benchmark::State& state) {
    Font font = StdFont(12);
    for (auto _ : state) benchmark::DoNotOptimize(GetTextSize("The quick brown fox jumps over the lazy dog", font));
}
BENCHMARK(MeasureText);

void NinePartBackground(benchmark::State& state) {
    ImageBuffer b(40, 40);
    b.Fill(ToRGBA(Gray()));
    b.SetHotSpot(Point(8, 8));
    Value look = Image(b);
    ImageDraw w(800, 600);
    for (auto _ : state) ChPaint(w, Rect(0, 0, 800, 600), look);   // parts come from the cache after the first
}
BENCHMARK(NinePartBackground);

}  // namespace

BENCHMARK_MAIN();
