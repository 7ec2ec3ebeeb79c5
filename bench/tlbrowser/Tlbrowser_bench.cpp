// Time from starting a page host to the first painted page, for tlbrowser and for a minimal
// WebKitGTK program showing the same page; tlbrowser's resident memory once it shows; and the
// processor time both spend, with their web processes, while the shown page sits idle.
#include "sitesim/fixture/SiteSim.h"  // before X11's macros
#include <benchmark/benchmark.h>
#include <gtk/gtkx.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "bench/support/MachineLoad.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GLibPump.h"
#include "tests/support/Processes.h"
#include "tests/support/XScreen.h"
#include "kit/native/WindowMessage.h"
#include "tlbrowser/protocol/TlbProtocol.h"

extern char** environ;

namespace {

std::string BinDir() {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return self.substr(0, self.rfind("/bench/")) + "/bin";
}

struct Stage {
    GtkWidget* top = nullptr;
    GtkWidget* socket = nullptr;
    explicit Stage(int x = 0) {
        top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_move(GTK_WINDOW(top), x, 0);
        gtk_window_set_default_size(GTK_WINDOW(top), 400, 300);
        socket = gtk_socket_new();
        gtk_container_add(GTK_CONTAINER(top), socket);
        gtk_widget_show_all(top);
        while (gtk_events_pending()) gtk_main_iteration();
    }
    ~Stage() { gtk_widget_destroy(top); }
    kit::Hwnd Id() const { return kit::Hwnd(gtk_socket_get_id(GTK_SOCKET(socket))); }
    bool Green() const {
        GdkWindow* w = gtk_widget_get_window(socket);
        if (!w) return false;
        testsupport::XPixels at = testsupport::ReadXPixels(GDK_WINDOW_XDISPLAY(w), GDK_WINDOW_XID(w), 40, 40, 1, 1);
        if (at.Empty()) return false;
        std::uint32_t px = at.At(0, 0);
        return ((px >> 16) & 0xff) < 20 && ((px >> 8) & 0xff) > 180 && (px & 0xff) < 20;
    }
};

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Runs the loop until cond holds or the time is up; sleeps between events, so the waiting
// costs next to no processor time.
bool WaitUntil(const std::function<bool()>& cond, int timeout_ms = 30000) {
    return testsupport::RunLoopUntil(cond, std::chrono::milliseconds(timeout_ms));
}

sitesim::SiteSim& Site() {
    static sitesim::SiteSim site;
    setenv("TLBROWSER_PROXY", site.ProxyUrl().c_str(), 1);
    return site;
}

std::string PageUrl() { return sitesim::SiteSim::Url("www", "/tlb/page?title=Bench"); }

void BM_TlbrowserFirstPaint(benchmark::State& state) {
    Site();
    long rss = 0;
    for (auto _ : state) {
        Stage stage;
        kit::Hwnd host = 0;
        auto endpoint = kit::MessageEndpoint::Open(stage.Id(), tlb::kLink, tlb::LOBBY, [&](kit::UINT m, kit::WPARAM w, kit::LPARAM) {
            if (m == tlb::WM_TLB_HOSTCREATED && !host) {
                host = kit::Hwnd(w);
                kit::SendCopyData(host, tlb::TLB_DATA_NAVIGATE, 0, PageUrl(), tlb::kCopyDataTimeoutMs);
            }
            return kit::LRESULT(0);
        });
        auto start = std::chrono::steady_clock::now();
        pid_t pid = Spawn({BinDir() + "/tlbrowser", "/hwnd=" + std::to_string(stage.Id())});
        bool shown = WaitUntil([&] { return stage.Green(); });
        auto took = std::chrono::steady_clock::now() - start;
        if (!shown) state.SkipWithError("the page never showed");
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        rss = std::max(0L, testsupport::StatusKb(pid, "VmRSS"));
        testsupport::EndChild(pid);
    }
    state.counters["host_rss_kb"] = double(rss);
}

void BM_MinimalWebKitFirstPaint(benchmark::State& state) {
    Site();
    for (auto _ : state) {
        Stage stage;
        auto start = std::chrono::steady_clock::now();
        pid_t pid = Spawn({BinDir() + "/tlb_minimal_webkit", std::to_string(stage.Id()), PageUrl()});
        bool shown = WaitUntil([&] { return stage.Green(); });
        auto took = std::chrono::steady_clock::now() - start;
        if (!shown) state.SkipWithError("the page never showed");
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        testsupport::EndChild(pid);
    }
}

// Processor time (user and system, in clock ticks) of a process and of its descendants.
struct CpuTicks {
    long own = 0, children = 0;
};

CpuTicks Ticks(pid_t root) {
    CpuTicks t;
    testsupport::ProcessStat stat;
    t.own = testsupport::ReadProcessStat(root, stat) ? long(stat.Ticks()) : -1;
    for (pid_t pid : testsupport::Descendants(root))
        if (testsupport::ReadProcessStat(pid, stat)) t.children += long(stat.Ticks());
    return t;
}

constexpr int kIdleSeconds = 30;
// A script run in a page (tlbrowser queries every completed page) keeps the script engine's
// collector busy for about a minute after; the idle cost is what remains after that.
constexpr int kSettleSeconds = 90;

// Both programs show the page side by side and sit idle over the same stretch of time, so the
// machine's other load weighs on both alike. Shares are percent of one core: the program
// itself and its child processes (web and network processes).
void BM_IdleCostAgainstMinimalWebKit(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    Site();
    for (auto _ : state) {
        Stage hostStage(0), minimalStage(450);
        kit::Hwnd hostWindow = 0;
        auto endpoint = kit::MessageEndpoint::Open(hostStage.Id(), tlb::kLink, tlb::LOBBY,
                                                   [&](kit::UINT m, kit::WPARAM w, kit::LPARAM) {
            if (m == tlb::WM_TLB_HOSTCREATED && !hostWindow) {
                hostWindow = kit::Hwnd(w);
                kit::SendCopyData(hostWindow, tlb::TLB_DATA_NAVIGATE, 0, PageUrl(), tlb::kCopyDataTimeoutMs);
            }
            return kit::LRESULT(0);
        });
        pid_t host = Spawn({BinDir() + "/tlbrowser", "/hwnd=" + std::to_string(hostStage.Id())});
        pid_t minimal = Spawn({BinDir() + "/tlb_minimal_webkit", std::to_string(minimalStage.Id()), PageUrl()});
        bool shown = WaitUntil([&] { return hostStage.Green() && minimalStage.Green(); });
        WaitUntil([] { return false; }, kSettleSeconds * 1000);
        CpuTicks host0 = Ticks(host), minimal0 = Ticks(minimal);
        auto t0 = std::chrono::steady_clock::now();
        WaitUntil([] { return false; }, kIdleSeconds * 1000);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        CpuTicks host1 = Ticks(host), minimal1 = Ticks(minimal);
        for (pid_t pid : {host, minimal}) {
            testsupport::EndChild(pid);
        }
        if (!shown) state.SkipWithError("a page never showed");
        double scale = 100.0 / double(sysconf(_SC_CLK_TCK)) / seconds;
        state.counters["host_pct"] = double(host1.own - host0.own) * scale;
        state.counters["host_web_pct"] = double(host1.children - host0.children) * scale;
        state.counters["minimal_pct"] = double(minimal1.own - minimal0.own) * scale;
        state.counters["minimal_web_pct"] = double(minimal1.children - minimal0.children) * scale;
        double base = double(minimal1.own + minimal1.children - minimal0.own - minimal0.children);
        state.counters["ratio"] = base > 0 ? double(host1.own + host1.children - host0.own - host0.children) / base : 0;
    }
}

}  // namespace

BENCHMARK(BM_IdleCostAgainstMinimalWebKit)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TlbrowserFirstPaint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalWebKitFirstPaint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
