// Look-up cost of the kit's hashed containers.
#include <benchmark/benchmark.h>

#include "kit/core/VectorMap.h"
#include "kit/core/String.h"

namespace {

// The step of 7 shares no factor with 100 or 100000, so the lookups visit each key before
// repeating. Building the string key is part of the timed work.
void VectorMapFind(benchmark::State& state) {
    kit::VectorMap<kit::String, int> map;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) map.Add(kit::AsString(i), i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.Find(kit::AsString(i)));
        i = (i + 7) % n;
    }
}
BENCHMARK(VectorMapFind)->Arg(100)->Arg(100000);

void VectorMapAddRemoveFront(benchmark::State& state) {
    for (auto _ : state) {
        kit::VectorMap<int, int> map;
        for (int i = 0; i < 1000; ++i) map.Add(i, i);
        while (!map.IsEmpty()) {
            // The first Find asks for 1000 and misses, as the keys are 0 to 999.
            benchmark::DoNotOptimize(map.Find(map.GetCount()));
            map.Remove(0);
        }
    }
}
BENCHMARK(VectorMapAddRemoveFront);

}  // namespace
