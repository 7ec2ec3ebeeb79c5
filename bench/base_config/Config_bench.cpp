// Loading and saving a settings file of 500 keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/config/Config.h"

namespace {

namespace fs = std::filesystem;

struct SettingsFile {
    SettingsFile() {
        dir = fs::temp_directory_path() / ("config-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "lobby.conf").string();
        // Five sections of 100 keys each, a mix of numbers, flags and longer texts.
        for (int i = 0; i < 500; ++i) {
            const std::string key = "section" + std::to_string(i % 5) + ".key-" + std::to_string(i);
            if (i % 3 == 0)
                config.Set(key, i * 7919);
            else if (i % 3 == 1)
                config.Set(key, i % 2 == 0);
            else
                config.Set(key, "http://g.site.test/app/" + std::to_string(i) + "?from=lobby&mode=full screen");
        }
        config.Save(path);
    }
    ~SettingsFile() { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
    qvbase::Config config;
};

void BM_ConfigLoad500(benchmark::State& state) {
    SettingsFile file;
    qvbase::Config config;
    for (auto _ : state) benchmark::DoNotOptimize(config.Load(file.path));
    state.counters["keys"] = double(config.Values().size());
}
BENCHMARK(BM_ConfigLoad500)->Unit(benchmark::kMicrosecond);

// Includes the lock, the file read again to save onto, and the fsync that makes a save durable.
void BM_ConfigSave500(benchmark::State& state) {
    SettingsFile file;
    for (auto _ : state) benchmark::DoNotOptimize(file.config.Save(file.path));
}
BENCHMARK(BM_ConfigSave500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
