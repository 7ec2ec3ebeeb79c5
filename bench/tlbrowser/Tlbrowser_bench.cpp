// Time from starting a page host to the first painted page, for tlbrowser and for a minimal
// WebKitGTK program showing the same page; and tlbrowser's resident memory once it shows.
#include "sitesim/fixture/SiteSim.h"  // before X11's macros
#include <benchmark/benchmark.h>
#include <gtk/gtkx.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <filesystem>
#include <fstream>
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
    Stage() {
        top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_move(GTK_WINDOW(top), 0, 0);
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
        Display* dpy = GDK_WINDOW_XDISPLAY(w);
        XImage* img = XGetImage(dpy, GDK_WINDOW_XID(w), 40, 40, 1, 1, AllPlanes, ZPixmap);
        if (!img) return false;
        unsigned long px = XGetPixel(img, 0, 0);
        XDestroyImage(img);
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

bool WaitUntil(const std::function<bool()>& cond, int timeout_ms = 30000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        g_main_context_iteration(nullptr, FALSE);
    }
    return true;
}

long RssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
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
        rss = RssKb(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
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
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

}  // namespace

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
