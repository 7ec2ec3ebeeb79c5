// The reminder engine's search for the next due reminder with 1,000 reminders waiting: the
// tick with nothing due, the full scan after a clock change, and removing the next one (the
// scan that follows every firing).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "lobby/reminders/AppTimerManager.h"
#include "lobby/store/DataManager.h"

namespace {

// A store without a file: 100 own games, 1,000 reminders spread over them and 50 other
// games, due over the next four weeks in random order.
struct Rig {
    lobby::DataManager store{"bench"};
    std::unique_ptr<lobby::AppTimerManager> manager;
    kit::Time now{2021, 6, 1, 12, 0, 0};

    explicit Rig(int reminders = 1000) {
        std::vector<lobby::AppItem> apps;
        for (int id = 1; id <= 100; ++id) apps.push_back(lobby::AppItem{id, "", "", "game", ""});
        store.SetApps(apps);
        std::mt19937 random(7);
        for (int i = 0; i < reminders; ++i) {
            int appid = 1 + int(random() % 150);
            store.AddAppTimer(lobby::AppTimer{appid, now + kit::int64(60 + random() % (28 * 86400)), 0, "tip", "game"});
        }
        manager = std::make_unique<lobby::AppTimerManager>(&store);
        manager->SetClock([this] { return now; });
        manager->Tick();
    }
};

void BM_TickNothingDue(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.now += 1;
        rig.manager->Tick();
    }
}
BENCHMARK(BM_TickNothingDue);

void BM_TickAfterClockChange(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.now += kit::int64(state.iterations() % 2 ? 3600 : -3600);
        rig.manager->Tick();
    }
}
BENCHMARK(BM_TickAfterClockChange);

void BM_RemoveNextAndFindFollowing(benchmark::State& state) {
    Rig rig(int(state.range(0)));
    for (auto _ : state) {
        lobby::AppTimer next = *rig.manager->Next();
        rig.store.RemoveAppTimer(next);
        rig.store.AddAppTimer(next);
    }
}
BENCHMARK(BM_RemoveNextAndFindFollowing)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
