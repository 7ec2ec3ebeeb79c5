// A game tab of the main window from the request (OpenSitePage) to its first painted page,
// against a minimal WebKitGTK program showing the same page in a plain socket, measured side by
// side in turns; and the resident memory with five tabs open: of this benchmark process (the main
// window with a stand-in client, the in-process sitesim and what the tab benchmark before it
// left; not the lobby program, whose peak whole_bench measures) and of each tab's host.
#include "sitesim/fixture/SiteSim.h"  // before X11's macros
#include <benchmark/benchmark.h>
#include <gtk/gtkx.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include "bench/support/MachineLoad.h"
#include "bench/support/Spread.h"
#include "ctrls/browser/BrowserCtrl.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/host/Host.h"
#include "lobby/browser/Browser.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/mainwindow/test/FakeClient.h"
#include "lobby/store/DataManager.h"
#include "skin/builtin/SkinLoading.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GLibPump.h"
#include "tests/support/Processes.h"

extern char** environ;

namespace {

std::string BinDir() {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return self.substr(0, self.rfind("/bench/")) + "/bin";
}

sitesim::SiteSim& Site() {
    static sitesim::SiteSim site;
    setenv("TLBROWSER_PROXY", site.ProxyUrl().c_str(), 1);
    return site;
}

// A page of its own host each time, so that no tab is reused.
std::string PageUrl(int n) { return sitesim::SiteSim::Url("b" + std::to_string(n), "/tlb/page?title=Bench"); }

bool WaitUntil(const std::function<bool()>& cond, int timeout_ms = 30000) {
    return testsupport::RunLoopUntil(cond, std::chrono::milliseconds(timeout_ms), [] { kit::Ctrl::ProcessDeferredDeletes(); });
}

// The page's green at p on the screen.
bool GreenAt(kit::Point p) {
    kit::RGBA px = kit::CaptureScreen(kit::RectC(p.x, p.y, 1, 1)).GetPixel(0, 0);
    return px.r < 20 && px.g > 180 && px.b < 20;
}

// The resident set in kB; 0 when unreadable.
long RssKb(pid_t pid) { return std::max(0L, testsupport::StatusKb(pid, "VmRSS")); }

// The tlbrowser processes this process started.
std::vector<pid_t> Hosts() { return testsupport::ChildrenNamed(getpid(), "tlbrowser"); }

struct Lobby {
    lobby::test::FakeClient client;
    lobby::DataManager store{"bench"};
    std::unique_ptr<lobby::MainWindow> window;
    Lobby() {
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
        window = std::make_unique<lobby::MainWindow>(&client);
        window->AttachStore(&store);
        window->SetRect(kit::RectC(0, 0, 1045, 720));
        window->OpenMain();
        WaitUntil([&] { return window->IsOpen(); }, 2000);
    }
    kit::Point PageProbe(int tab) {
        return window->GetTabBrowser(tab)->page.GetScreenRect().TopLeft() + kit::Point(40, 40);
    }
};

// The minimal program in a plain window below the main window.
double MinimalFirstPaint(int n) {
    GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(top), 0, 740);
    gtk_window_set_default_size(GTK_WINDOW(top), 400, 260);
    GtkWidget* socket = gtk_socket_new();
    gtk_container_add(GTK_CONTAINER(top), socket);
    gtk_widget_show_all(top);
    while (gtk_events_pending()) gtk_main_iteration();
    std::string id = std::to_string(gtk_socket_get_id(GTK_SOCKET(socket)));
    std::string program = BinDir() + "/tlb_minimal_webkit", url = PageUrl(n);
    char* argv[] = {program.data(), id.data(), url.data(), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    bool shown = WaitUntil([&] { return GreenAt(kit::Point(40, 780)); });
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    testsupport::EndChild(pid);
    gtk_widget_destroy(top);
    return shown ? took : -1;
}

// The page view alone (tlbrowser behind a plain browser control) in a plain window: the
// share of the host program, without the main window's tab around it.
double PageViewFirstPaint(int n) {
    kit::TopWindow top;
    top.FrameLess().SetRect(kit::RectC(420, 740, 400, 260));
    ctrls::BrowserCtrl view;
    view.Navigate(PageUrl(n));
    top << view.SizePos();
    auto start = std::chrono::steady_clock::now();
    top.Open();
    bool shown = WaitUntil([&] { return GreenAt(kit::Point(460, 780)); });
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    top.Close();
    WaitUntil([] { return Hosts().size() <= 1; });
    return shown ? took : -1;
}

void BM_TabFirstPaintAgainstMinimalWebKit(benchmark::State& state) {
    benchsupport::MachineLoad load(state);
    Site();
    Lobby lobby;
    // The first tab stays (the last tab cannot be closed), showing a blue page: the lobby's
    // first page host is thrown away that way, the minimal program's by one unmeasured start.
    lobby.window->OpenSitePage("http://dragon.game.site.test/", "", false);
    WaitUntil([&] { return !lobby.window->GetTabBrowser(0)->currentUrl.IsEmpty(); });
    int n = 1;
    MinimalFirstPaint(n++);
    std::vector<double> tabs, minimal, views;
    for (auto _ : state) {
        WaitUntil([&] { return !GreenAt(lobby.PageProbe(0)); });
        auto start = std::chrono::steady_clock::now();
        lobby.window->OpenSitePage(PageUrl(n), "", false);
        int index = lobby.window->GetTabs().GetCount() - 1;
        bool shown = WaitUntil([&] { return GreenAt(lobby.PageProbe(index)); });
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        if (!shown) state.SkipWithError("the tab's page never showed");
        lobby.window->CloseTab(lobby.window->GetTabBrowser(index));
        WaitUntil([] { return Hosts().size() <= 1; });
        double floor = MinimalFirstPaint(++n);
        if (floor < 0) state.SkipWithError("the minimal program's page never showed");
        double view = PageViewFirstPaint(++n);
        if (view < 0) state.SkipWithError("the page view's page never showed");
        tabs.push_back(took * 1000);
        minimal.push_back(floor * 1000);
        views.push_back(view * 1000);
        ++n;
    }
    benchsupport::RecordSpread(state, "tab_ms", tabs);
    benchsupport::RecordSpread(state, "minimal_ms", minimal);
    benchsupport::RecordSpread(state, "page_view_ms", views);
    benchsupport::RecordSpread(state, "ratio", benchsupport::Ratios(tabs, minimal));  // goal: at most 1.2
    benchsupport::RecordSpread(state, "tab_over_page_view", benchsupport::Ratios(tabs, views));
}

// Current resident sets (VmRSS), not peaks: the figure of this process says what five tabs add to a
// main window, not what the lobby program holds.
void BM_LobbyMemoryWithFiveTabs(benchmark::State& state) {
    Site();
    for (auto _ : state) {
        Lobby lobby;
        state.counters["bench_process_rss_no_tab_kb"] = double(RssKb(getpid()));
        for (int i = 0; i < 5; ++i) lobby.window->OpenSitePage(PageUrl(100 + i), "", false);
        bool shown = WaitUntil([&] {
            for (int i = 0; i < 5; ++i)
                if (lobby.window->GetTabBrowser(i)->currentUrl.IsEmpty()) return false;
            return true;
        }, 60000);
        for (int i = 0; shown && i < 5; ++i) {
            lobby.window->GetTabs().SetActive(i);
            shown = WaitUntil([&] { return GreenAt(lobby.PageProbe(i)); });
        }
        if (!shown) state.SkipWithError("a page never showed");
        auto hosts = Hosts();
        long hostsKb = 0;
        for (pid_t p : hosts) hostsKb += RssKb(p);
        state.counters["bench_process_rss_kb"] = double(RssKb(getpid()));
        state.counters["hosts"] = double(hosts.size());
        state.counters["host_rss_kb"] = hosts.empty() ? 0 : double(hostsKb) / double(hosts.size());
    }
}

}  // namespace

BENCHMARK(BM_TabFirstPaintAgainstMinimalWebKit)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyMemoryWithFiveTabs)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
    kit::host::SetBackend(kit::host::Backend::GTK);
    if (!kit::host::HasDisplay()) return 0;
    ctrls::BrowserCtrl::SetHostProgram(BinDir() + "/tlbrowser");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
