// Throughput of the network thread and cost of image-cache hits, against a local sitesim.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>
#include "base/image/CachedImageDownloader.h"
#include "base/keeper/AsyncHttpRequest.h"
#include "base/keeper/HttpKeeper.h"
#include "kit/core/TimeCallback.h"
#include "sitesim/fixture/SiteSim.h"
#include "tests/support/HostilePictures.h"

namespace {

// The server is built on the first call and then shared by all benchmarks. main makes that first
// call, so a failed start is reported before a benchmark runs.
sitesim::SiteSim& Sim() {
    static sitesim::SiteSim sim;
    return sim;
}

// finished and bytes point at locals of the benchmark that made the request, so those must live
// until OnComplete has run. The status is not looked at: a failed request counts as finished too,
// which lets the waiting loop end.
struct Counting : qvbase::AsyncHttpRequest {
    int* finished;
    size_t* bytes;
    void OnComplete(int status, sys::StreamInterface* document, int) override {
        size_t size = 0;
        // Without a document the size stays 0, and the request adds nothing to the byte total.
        if (document) document->GetSize(&size);
        *bytes += size;
        ++*finished;
    }
};

// The high-water mark of the whole process, in kilobytes on Linux. It never falls, so a benchmark
// also reports peaks reached by those run before it.
long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 200 requests in flight at once on the one network thread, delivered on this thread.
void BM_ConcurrentRequests(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sys::Thread* gui = sys::ThreadManager::WrapCurrentThread();
    qvbase::HttpKeeper::Init("", 0, false);
    const std::string url = Sim().BaseUrl() + "/bytes?size=4096";
    size_t bytes = 0;
    for (auto _ : state) {
        // Requests hold the address of this counter, so the iteration may end only when all count
        // of them have reported.
        int finished = 0;
        for (int i = 0; i < count; ++i) {
            auto* r = new Counting;
            r->finished = &finished;
            r->bytes = &bytes;
            r->SetUrl(url);
            r->responseDocument = new sys::MemoryStream;
            r->useDiskCache = false;
            r->autoDelete = true;
            r->Start();
        }
        while (finished < count) gui->ProcessMessages(100);
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Sums the sizes that arrived, not those asked for: 200 full bodies of 4096 bytes give 819,200
    // per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}
// Real time, because the transfers run on another thread and this one's CPU time would leave them
// out.
BENCHMARK(BM_ConcurrentRequests)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// Get and release of an image that is already loaded.
void BM_ImageCacheHit(benchmark::State& state) {
    sys::Thread* gui = sys::ThreadManager::WrapCurrentThread();
    qvbase::HttpKeeper::Init("", 0, false);
    auto& cache = qvbase::CachedImageDownloader::Instance();
    const std::string url = Sim().BaseUrl() + "/img/sample.png";
    // Held past the timed loop, so the reference dropped there at each iteration is never the last
    // one.
    qvbase::ImageRef held = cache.Get(url);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (held->image.IsEmpty() && std::chrono::steady_clock::now() < limit) {
        gui->ProcessMessages(100);
        kit::ProcessTimeCallbacks();  // the decoded picture
    }
    if (held->image.IsEmpty()) {
        state.SkipWithError("image did not load");
        return;
    }
    for (auto _ : state) {
        // ref dies at the end of the iteration, which puts the release inside the measured time.
        qvbase::ImageRef ref = cache.Get(url);
        benchmark::DoNotOptimize(ref->image.GetWidth());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ImageCacheHit);

// A hostile picture through the image cache, from Get until the entry failed or loaded: the
// longest the GUI thread was busy at once (gui_busy_max_ms, each dispatch and each round of
// callbacks timed), and the process's peak memory.
void BM_HostilePictureThroughCache(benchmark::State& state) {
    // Static, so the costly pictures are built once and not again for each argument.
    static const std::vector<std::pair<std::string, std::string>> pictures = {
        {"/img/hostile.gif", testsupport::GifOfSize(8192, 8192)},
        {"/img/hostile.png", testsupport::PngOfSize(8192, 8192)},
        {"/img/hostile-8192.jpg", testsupport::ProgressiveJpegOfScans(8192, 9899)},
        {"/img/hostile-2048.jpg", testsupport::ProgressiveJpegOfScans(2048, 10000)},
    };
    const auto& [path, bytes] = pictures[size_t(state.range(0))];
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its first request.
    std::ofstream(Sim().DataDir() + "/static" + path, std::ios::binary | std::ios::trunc) << bytes;
    sys::Thread* gui = sys::ThreadManager::WrapCurrentThread();
    qvbase::HttpKeeper::Init("", 0, false);
    auto& cache = qvbase::CachedImageDownloader::Instance();
    double busiest = 0;
    int round = 0;
    // Keeps the longest single piece of work, not the sum: pieces of 3, 40 and 5 ms leave 40.
    auto timed = [&](const auto& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        busiest = std::max(busiest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        // The changing query gives each iteration of a run a URL of its own, so an entry from the
        // round before cannot answer it.
        const std::string url = Sim().BaseUrl() + path + "?round=" + std::to_string(++round);
        qvbase::ImageRef ref;
        timed([&] { ref = cache.Get(url); });
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (cache.IsDownloading(url) && std::chrono::steady_clock::now() < limit) {
            timed([&] { gui->ProcessMessages(0); });
            timed([] { kit::ProcessTimeCallbacks(); });
            // Outside timed, so the pause counts towards the iteration's real time but not towards
            // gui_busy_max_ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        benchmark::DoNotOptimize(ref->image.GetWidth());
    }
    state.counters["gui_busy_max_ms"] = busiest;
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}
BENCHMARK(BM_HostilePictureThroughCache)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!Sim().Running()) {
        fprintf(stderr, "sitesim did not start: %s\n", Sim().Error().c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // The cache is emptied while the keeper its downloads use still exists. The benchmarks call
    // Init but not Shutdown, so the keeper is closed once, here.
    qvbase::CachedImageDownloader::Instance().Clear();
    qvbase::HttpKeeper::Shutdown();
    benchmark::Shutdown();
    return 0;
}
