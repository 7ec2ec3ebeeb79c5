// Loading the built-in skin at start-up: on the path to the first painted window (goal: under
// 30 ms in the optimised build, pictures unpacked included).
#include <benchmark/benchmark.h>
#include <vector>
#include "kit/image/Iml.h"
#include "skin/builtin/BuiltinPictures.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/builtin/SkinText.h"
#include "skin/loader/ImageLists.h"

namespace {

// A list like SkinDefault whose pictures are not unpacked yet, as at start-up.
std::unique_ptr<kit::Iml> FreshSkinDefault() {
    const kit::Iml& real = skin::SkinDefault::Iml();
    std::vector<kit::String> names;
    for (int i = 0; i < real.GetCount(); ++i) names.push_back(real.GetId(i));
    std::vector<kit::String> copy = names;
    return std::make_unique<kit::Iml>(std::move(names),
                                      [copy](int i) { return skin::BuiltinPicture("SkinDefault", copy[size_t(i)]); });
}

// The whole start-up load: the text parsed, caches reset, every picture unpacked and registered.
void BM_LoadDefaultSkinCold(benchmark::State& state) {
    skin::InitSkinSystem();
    std::string text(skin::BuiltinSkinText());
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<kit::Iml> list = FreshSkinDefault();
        state.ResumeTiming();
        skin::LoadSkinText(text, *list);
    }
    state.SetLabel("ms per start-up load");
}
BENCHMARK(BM_LoadDefaultSkinCold)->Unit(benchmark::kMillisecond);

// A later load with the pictures already unpacked (a re-skin).
void BM_LoadDefaultSkinWarm(benchmark::State& state) {
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    for (auto _ : state) skin::LoadDefaultSkin();
}
BENCHMARK(BM_LoadDefaultSkinWarm)->Unit(benchmark::kMillisecond);

// Unpacking the 334 pictures alone.
void BM_UnpackSkinPictures(benchmark::State& state) {
    const kit::Iml& real = skin::SkinDefault::Iml();
    for (auto _ : state)
        for (int i = 0; i < real.GetCount(); ++i) benchmark::DoNotOptimize(skin::BuiltinPicture("SkinDefault", real.GetId(i)));
}
BENCHMARK(BM_UnpackSkinPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
