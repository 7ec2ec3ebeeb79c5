// Decoding and painting costs the GUI thread pays per frame or per downloaded picture.
#include <benchmark/benchmark.h>
#include "kit/core/WString.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/ImageDraw.h"
#include "kit/draw/TextUtil.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageString.h"
#include "kit/image/PNGEncoder.h"
#include "kit/image/Raster.h"

using namespace kit;

namespace {

// The casts keep the low eight bits, so the pattern wraps instead of saturating. At x = 200, y =
// 10 the first three components are 194, 98 (610 - 512) and 125 (2000 >> 4). The fourth is a
// constant 255.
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
    // Throughput counts encoded PNG bytes, not decoded pixels, so it shifts with how well the
    // picture compresses.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(png.size()));
}
BENCHMARK(DecodePng256);

void LoadImageString256(benchmark::State& state) {
    // Encoding happens once before the loop, so only loading is timed.
    String s = StoreImageAsString(Photo(256, 256));
    for (auto _ : state) benchmark::DoNotOptimize(LoadImageFromString(s));
}
BENCHMARK(LoadImageString256);

void PaintTextLine(benchmark::State& state) {
    // The surface is reused and never cleared, so each pass draws over the last and the timing
    // holds no allocation of a new one.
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
    // The hot spot is set on the buffer before the image is made from it.
    b.SetHotSpot(Point(8, 8));
    Value look = Image(b);
    ImageDraw w(800, 600);
    for (auto _ : state) ChPaint(w, Rect(0, 0, 800, 600), look);   // parts come from the cache after the first
}
BENCHMARK(NinePartBackground);

// A label's text of 100,000 characters wrapped at 200 pixels and measured: one layout per
// paragraph, however many lines. Each text varies, so no measured width is reused.
std::string HostileLabelText(int kind) {
    std::u32string text;
    // The fixed seed makes each kind's text identical from run to run, so timings can be compared.
    unsigned state = 12345;
    // Unsigned overflow wraps by definition. The shift drops the low 16 bits, which repeat with
    // short periods in this kind of generator, and leaves a value from 0 to 65535.
    auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
    switch (kind) {
    case 0: for (int i = 0; i < 100000; ++i) text += char32_t('a' + next() % 26); break;               // one word
    // Indexes 5, 11, 17 and so on become spaces, giving words of five letters with frequent places
    // to break.
    case 1: for (int i = 0; i < 100000; ++i) text += i % 6 == 5 ? U' ' : char32_t('a' + next() % 26); break;
    case 2: for (int i = 0; i < 100000; ++i) text += char32_t(0x4e00 + next() % 2000); break;          // CJK
    // One base letter is followed by 200000 combining marks from U+0300 to U+036F, a single very
    // long cluster.
    case 3: text = U"Z"; for (int i = 0; i < 200000; ++i) text += char32_t(0x300 + next() % 0x70); break;
    // Each of the 50000 turns adds a letter and a zero-width joiner, 100000 code points in all.
    default: for (int i = 0; i < 50000; ++i) text += {char32_t('a' + next() % 26), U'\x200d'}; break;  // joiners
    }
    return FromUtf32(text);
}

void WrapHostileLabelText(benchmark::State& state) {
    // The text is generated before timing starts; the argument, 0 to 4, picks its kind.
    const String text = HostileLabelText(int(state.range(0)));
    Font font = StdFont(12);
    for (auto _ : state) benchmark::DoNotOptimize(GetTLTextSize(text, font, 200));
}
BENCHMARK(WrapHostileLabelText)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
