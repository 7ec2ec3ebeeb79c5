// Login completion to catalogue ready: from the network login's success to the moment both
// catalogue downloads (the menu list and a 500-game game list) are in the user's store, against
// sitesim, with a client in this process (windows on the headless desktop). gui_syncs is the
// most fsync and fdatasync calls the GUI thread made in any one whole sign-in (until the profile
// is in and 300 ms more; the first sign-in makes the user's store); writer_syncs the most the
// other threads made until the store writer had finished.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/http/HttpReq.h"
#include "base/threading/OrderedWriter.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/host/Host.h"
#include "lobby/client/Client.h"
#include "lobby/client/test/ClientPeer.h"
#include "lobby/store/DataManager.h"
#include "net/http/NetSettings.h"
#include "sitesim/fixture/SiteSim.h"
#include "skin/builtin/SkinLoading.h"
#include "sys/thread/Thread.h"
#include "tavlin/weblogin/WebLogin.h"
#include "tests/support/SyncCounter.h"

namespace {

constexpr int kGames = 500;
constexpr int kGroups = 10;
constexpr int kOwnGames = 20;

// A catalogue of kGames games in kGroups groups, of which the first kOwnGames are the user's.
std::string CatalogueJson() {
    std::string games, groups, own;
    for (int i = 0; i < kGames; ++i) {
        std::string id = std::to_string(1000 + i);
        games += std::string(i ? "," : "") + "{\"id\":" + id + ",\"name\":\"游戏" + id + "\",\"logo\":\"http://img.site.test/icons/" +
                 id + "s.png\",\"logo75\":\"http://img.site.test/icons/" + id + "l.png\",\"url\":\"http://g.site.test/" + id + "/\"}";
        if (i < kOwnGames) own += std::string(i ? "," : "") + id;
    }
    for (int g = 0; g < kGroups; ++g) {
        std::string apps;
        for (int i = g; i < kGames; i += kGroups) apps += std::string(i == g ? "" : ",") + std::to_string(1000 + i);
        groups += std::string(g ? "," : "") + "{\"name\":\"分类" + std::to_string(g) + "\",\"apps\":[" + apps + "]}";
    }
    return "{\"menu\":{\"host\":\"http://apps.site.test\",\"apps\":[" + own + "]},\"games\":[" + games +
           "],\"groups\":[" + groups + "]}";
}

sitesim::SiteSim& Site() {
    static sitesim::SiteSim site;
    return site;
}

// Runs the GUI thread's callbacks and queued results until done; false after thirty seconds.
template <class Done>
bool PumpUntil(Done done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        bool ran = kit::ProcessTimeCallbacks() > 0;
        while (sys::ThreadManager::CurrentThread()->ProcessMessages(0)) ran = true;
        if (!ran) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

void BM_LoginCompletionToCatalogue(benchmark::State& state) {
    sitesim::SiteSim& site = Site();
    if (!site.Running()) {
        state.SkipWithError("sitesim did not start");
        return;
    }
    std::ofstream(site.DataDir() + "/games.json") << CatalogueJson();
    char folder[] = "/tmp/client-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    mkdir((std::string(folder) + "/lobby").c_str(), 0700);  // the data folder the program makes at its start
    setenv("XDG_RUNTIME_DIR", folder, 1);
    setenv("XDG_DATA_HOME", folder, 1);
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    sys::ThreadManager::WrapCurrentThread();
    net::SetProxy(site.ProxyUrl());
    qvbase::Config& config = qvbase::Config::Instance();
    config.Set(qvbase::kRunConfigDir.key, folder);
    config.Set(qvbase::kBossKeyEnabled.key, 0);
    config.Set(qvbase::kUpdateHost.key, "http://127.0.0.1:1");
    config.Set(qvbase::kUpdateRenotify.key, "off");
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();

    std::vector<int> guiSyncs, writerSyncs;
    testsupport::SyncCounts& syncs = testsupport::Syncs();
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<lobby::Client>();
        client->SetPromptShower([](const lobby::Client::PromptRequest&) {});
        // A session of the site, handed to the network login as a completed login leaves it.
        std::string answer = site.ProxyGet("gadget", "/__gameservice/session?uid=10001").body;
        std::string ticket = answer.substr(answer.find("t=") + 2);
        while (!ticket.empty() && (ticket.back() == '\n' || ticket.back() == '\r')) ticket.pop_back();
        tavlin::WebLogin& login = *lobby::test::ClientPeer(*client).webLogin();
        login.ticket = ticket;
        login.uid = 10001;
        login.loginName = login.account.name = "alice";
        for (const char* url : {"http://site.test/", "http://www.site.test/"}) {
            qvbase::SetCookie(url, "id", "10001");
            qvbase::SetCookie(url, "t", ticket);
        }
        auto ready = [&] {
            const lobby::DataManager* store = lobby::test::ClientPeer(*client).store().get();
            return store && store->apps.size() == size_t(kOwnGames) && store->groupTree.subgroups.size() == size_t(kGroups);
        };
        state.ResumeTiming();
        syncs.Start();
        auto start = std::chrono::steady_clock::now();
        client->OnLoginDone(true);
        bool done = PumpUntil(ready);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        // The rest of the sign-in's writes: the profile, the account's picture and row.
        const lobby::DataManager* store = lobby::test::ClientPeer(*client).store().get();
        PumpUntil([&] { return !store->userName.empty(); });
        auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        PumpUntil([&] { return std::chrono::steady_clock::now() > settle; });
        qvbase::OrderedWriter::Stores().Flush();
        syncs.Stop();
        guiSyncs.push_back(syncs.onThread);
        writerSyncs.push_back(syncs.elsewhere);
        if (!done) {
            state.SkipWithError("the catalogue did not arrive");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        client->Quit();
        client.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        state.ResumeTiming();
    }
    state.counters["games"] = kGames;
    auto most = [](const std::vector<int>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    state.counters["gui_syncs"] = most(guiSyncs);
    state.counters["writer_syncs"] = most(writerSyncs);
}
BENCHMARK(BM_LoginCompletionToCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
