// Costs of the per-user store: one operation (open, key, write, close) and a whole Load.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/store/DataManager.h"
#include "lobby/apps/GameListXml.h"
#include "lobby/store/GroupXml.h"
#include "sql/PageCodec.h"
#include "tests/support/Processes.h"

namespace {

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "storebench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        std::filesystem::create_directories(path + "/data/lobby");
        setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

// A catalogue of 20 groups of 25 games.
std::string CatalogueXml() {
    std::string xml = "<gamelist>";
    for (int g = 0; g < 20; ++g) {
        xml += "<type name=\"组" + std::to_string(g) + "\">";
        for (int a = 0; a < 25; ++a)
            xml += "<app><id>" + std::to_string(g * 100 + a) + "</id><name>游戏</name><logo>http://img.site.test/s.png</logo>"
                   "<logo75>http://img.site.test/l.png</logo75><url>http://g.site.test/" + std::to_string(a) + "/</url></app>";
        xml += "</type>";
    }
    return xml + "</gamelist>";
}

// A store as a user session leaves it: reminders, remind texts, friends and a game list file.
void Populate(lobby::DataManager& store) {
    store.Load();
    for (int i = 0; i < 40; ++i)
        store.AddAppTimer(lobby::AppTimer{101 + i % 15, kit::Time(2031, 1, 1) + i * 60, 0, "提醒" + std::to_string(i), "游戏"});
    store.SaveAppTimers();
    for (int i = 0; i < 20; ++i) store.AddRemindText("常用提醒 " + std::to_string(i));
    for (int i = 0; i < 30; ++i) store.MarkFriendRequested(std::to_string(50000 + i));
    store.SetUserData("玩家", "http://img.site.test/h/1.png");
    store.SaveDialogSize(kit::Rect(10, 20, 1035, 740));
    lobby::SaveGroupXml(CatalogueXml());
}

void BM_StoreOperation(benchmark::State& state) {
    Folder folder;
    lobby::DataManager store("12345");
    Populate(store);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.AddRemindText("text " + std::to_string(i++ % 50)));
}
BENCHMARK(BM_StoreOperation)->Unit(benchmark::kMillisecond);

void BM_StoreRead(benchmark::State& state) {
    Folder folder;
    lobby::DataManager store("12345");
    Populate(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.WasFriendRequestedRecently("50007"));
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMillisecond);

void BM_StoreLoad(benchmark::State& state) {
    Folder folder;
    {
        lobby::DataManager store("12345");
        Populate(store);
    }
    for (auto _ : state) {
        lobby::DataManager store("12345");
        store.SetClock([] { return kit::Time(2030, 1, 1); });
        benchmark::DoNotOptimize(store.Load());
    }
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond);

void BM_ParseGameList(benchmark::State& state) {
    std::string xml = CatalogueXml();
    for (auto _ : state) {
        lobby::GameListModel model;
        benchmark::DoNotOptimize(lobby::ParseGameListXml(xml, model));
    }
}
BENCHMARK(BM_ParseGameList)->Unit(benchmark::kMillisecond);

// The process's peak resident set in kB.
long PeakKb() { return testsupport::StatusKb(getpid(), "VmHWM"); }

// A hostile game list: 6 MB of empty games around one real one. "peak_rise_mb" is how far the
// parse raised the process's peak resident set (the text itself is already resident).
void BM_ParseEmptyGames(benchmark::State& state) {
    std::string xml = "<gamelist><app><id>1</id></app>";
    while (xml.size() < (6u << 20)) xml += "<app/>";
    xml += "</gamelist>";
    long before = PeakKb();
    size_t kept = 0;
    for (auto _ : state) {
        lobby::GameListModel model;
        benchmark::DoNotOptimize(lobby::ParseGameListXml(xml, model));
        kept = model.root.items.size();
    }
    state.counters["peak_rise_mb"] = double(PeakKb() - before) / 1024;
    state.counters["games_kept"] = double(kept);
}
BENCHMARK(BM_ParseEmptyGames)->Unit(benchmark::kMillisecond);

void BM_KeyDerivation(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sql::DeriveFileKey("12345Kq7w!mP2v"));
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

void BM_PageTransform(benchmark::State& state) {
    sql::FileKey key = sql::DeriveFileKey("12345Kq7w!mP2v");
    std::uint8_t page[1024] = {};
    for (auto _ : state) {
        sql::EncryptPage(key, 7, page, page, sizeof page);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageTransform)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
