// A page with 30 pictures loaded through the HTTP monitor against the same page loaded
// directly, in one page view, iterations alternating; reported as the median milliseconds per
// load and the median of each iteration's ratio, each with its least and greatest.
#include "sitesim/fixture/SiteSim.h"  // before X11's macros
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <chrono>
#include <vector>
#include "bench/support/MachineLoad.h"
#include "bench/support/Spread.h"
#include "tlbrowser/monitor/HttpMonitor.h"
#include "webview/WebPage.h"

namespace {

using Clock = std::chrono::steady_clock;

bool WaitUntil(const std::function<bool()>& cond, int timeout_ms = 30000) {
    auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool ok = cond();
    while (!ok && Clock::now() < end) {
        g_main_context_iteration(nullptr, TRUE);
        ok = cond();
    }
    g_source_remove(tick);
    return ok;
}

// One page view in a window, and the time its loads take.
struct View {
    GtkWidget* window = nullptr;
    std::unique_ptr<webview::WebPage> page;
    std::string completed;
    explicit View(const webview::WebPageOptions& options) {
        webview::WebPage::Events events;
        events.documentComplete = [this](const std::string& url) { completed = url; };
        page = webview::WebPage::Create(options, std::move(events));
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
        gtk_container_add(GTK_CONTAINER(window), page->Widget());
        gtk_widget_show_all(window);
    }
    ~View() {
        page.reset();
        gtk_widget_destroy(window);
    }
    double Load(const std::string& url) {
        completed.clear();
        auto start = Clock::now();
        page->Navigate(url);
        if (!WaitUntil([&] { return completed == url; })) return -1;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
};

void BM_PageLoadThroughTheMonitor(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    sitesim::SiteSim site;
    if (!site.Running()) return state.SkipWithError("no site");
    auto monitor = tlb::monitor::HttpMonitor::Start({site.ProxyUrl(), ""});
    if (!monitor) return state.SkipWithError("no monitor");
    webview::WebPageOptions direct;
    direct.proxyUrl = site.ProxyUrl();
    webview::WebPageOptions monitored = direct;
    monitored.httpProxyUrl = monitor->ProxyUrl();
    monitored.httpProxyUser = monitor->User();
    monitored.httpProxyPassword = monitor->Password();
    View plain(direct), watched(monitored);
    int n = 0;
    auto url = [&] { return sitesim::SiteSim::Url("www", "/tlb/page?images=30&n=" + std::to_string(++n)); };
    plain.Load(url());  // warm both: processes started, connections open
    watched.Load(url());
    std::vector<double> directMs, monitorMs;
    for (auto _ : state) {
        double a = plain.Load(url()), b = watched.Load(url());
        if (a < 0 || b < 0) return state.SkipWithError("a page did not load");
        directMs.push_back(a);
        monitorMs.push_back(b);
    }
    benchsupport::RecordSpread(state, "direct_ms", directMs);
    benchsupport::RecordSpread(state, "monitor_ms", monitorMs);
    benchsupport::RecordSpread(state, "ratio", benchsupport::Ratios(monitorMs, directMs));
}

}  // namespace

BENCHMARK(BM_PageLoadThroughTheMonitor)->Iterations(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(&argc, &argv)) return 0;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
