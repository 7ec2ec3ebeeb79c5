// The host window in this process, embedded in a socket of this process that stands for the
// lobby: what the lobby's messages do to the page.
#include "tlbrowser/BrowserWindow.h"
#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtkx.h>
#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <sys/wait.h>
#include <pwd.h>
#include <chrono>
#include <fstream>
#include <filesystem>
#include "tests/support/DisplayTest.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/GLibPump.h"
#include "tlbrowser/protocol/TlbProtocol.h"

extern char** environ;

namespace tlb {
namespace {

bool Pump(const std::function<bool()>& cond, int timeout_ms = 20000) {
    return testsupport::RunLoopUntil(cond, std::chrono::milliseconds(timeout_ms));
}

bool HaveGtk() {
    if (!testsupport::HasXDisplay()) return false;
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr);
}

std::string BinDir() {
    if (const char* b = std::getenv("LOBBY_BINARY_DIR")) return std::string(b) + "/bin";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return self.substr(0, self.rfind("/tests/")) + "/bin";
}

// Runs the host (or the given program with args as its whole argument vector) to its end.
int RunHost(const std::vector<std::string>& args, std::string program = "") {
    const bool host = program.empty();
    if (host) program = BinDir() + "/tlbrowser";
    std::vector<char*> argv;
    if (host) argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    // A host that stays (its page in a window of its own) is ended after a generous bound.
    int status = 0;
    int fd = int(syscall(SYS_pidfd_open, pid, 0));
    pollfd p{fd, POLLIN, 0};
    bool ended = fd >= 0 && poll(&p, 1, 20000) == 1;
    if (fd >= 0) close(fd);
    if (!ended) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (!ended) return -3;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

TEST(TlbrowserProcess, EndsAtOnceWithoutAUsableParent) {
    if (!HaveGtk()) GTEST_SKIP() << "no X display";
    const std::string root = "/hwnd=" + std::to_string(gdk_x11_get_default_root_xwindow());
    for (auto args : {std::vector<std::string>{}, {"/hwnd="}, {"/HWND=5"}, {"/hwnd=123456"}, {"/hwnd=abc"}, {root}})
        EXPECT_EQ(RunHost(args), 0) << (args.empty() ? "" : args[0]);  // -3: it stayed with a window of its own
}


struct Lobby {
    GtkWidget* top = nullptr;
    GtkWidget* socket = nullptr;
    std::unique_ptr<kit::MessageEndpoint> endpoint;
    std::vector<std::string> got;
    Lobby() {
        top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(top), 320, 240);
        socket = gtk_socket_new();
        gtk_container_add(GTK_CONTAINER(top), socket);
        gtk_widget_show_all(top);
        endpoint = kit::MessageEndpoint::Open(Hwnd(), kLink, LOBBY, [this](kit::UINT m, kit::WPARAM w, kit::LPARAM l) {
            if (m == kit::WM_COPYDATA) {
                auto* cds = reinterpret_cast<const kit::COPYDATASTRUCT*>(l);
                got.push_back("copy " + std::to_string(w) + " " +
                              std::string(static_cast<const char*>(cds->lpData), cds->cbData));
            } else {
                got.push_back("msg " + std::to_string(m) + " " + std::to_string(w) + " " + std::to_string(l));
            }
            return kit::LRESULT(0);
        });
    }
    ~Lobby() { gtk_widget_destroy(top); }
    kit::Hwnd Hwnd() const { return kit::Hwnd(gtk_socket_get_id(GTK_SOCKET(socket))); }
    bool Has(const std::string& s) const { return std::find(got.begin(), got.end(), s) != got.end(); }
};

// A window of a process other than the one that started the host is no home for it: neither
// the lobby's window when someone else starts the host, nor another host's window.
TEST(TlbrowserProcess, EndsAtOnceInAWindowOfAnotherProcess) {
    if (!HaveGtk()) GTEST_SKIP() << "no X display";
    Lobby lobby;
    ASSERT_TRUE(lobby.endpoint);
    std::string program = BinDir() + "/tlbrowser", arg = "/hwnd=" + std::to_string(lobby.Hwnd());
    // Started by a shell of its own, the host's parent is the shell, not the window's owner.
    EXPECT_EQ(RunHost({"/bin/sh", "-c", "\"$0\" \"$1\"; exit 0", program, arg}, "/bin/sh"), 0);

    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    ASSERT_TRUE(Pump([&] { return !lobby.got.empty(); }, 30000)) << "the host never announced itself";
    const std::string hostWindow = lobby.got[0].substr(lobby.got[0].find(' ', 4) + 1);
    EXPECT_EQ(RunHost({"/hwnd=" + hostWindow}), 0);
    kit::PostMessage(kit::Hwnd(std::stoul(hostWindow)), WM_TLB_DETACH, 0, 0);
    int status = 0;
    EXPECT_TRUE(Pump([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20000));
}

TEST(BrowserWindow, AnnouncesItselfAndObeysSoundFlagsAndTexts) {
    if (!HaveGtk()) GTEST_SKIP() << "no X display";
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    Lobby lobby;
    ASSERT_TRUE(lobby.endpoint);
    HostSettings settings;
    settings.cookieUrl = "http://www.site.test/";
    BrowserWindow w;
    ASSERT_TRUE(w.Create(lobby.Hwnd(), settings));
    ASSERT_TRUE(Pump([&] { return !lobby.got.empty(); }));
    EXPECT_EQ(lobby.got[0], "msg " + std::to_string(WM_TLB_HOSTCREATED) + " " + std::to_string(w.GetHwnd()) + " 0");

    webview::WebPage* page = w.GetHost();
    ASSERT_NE(page, nullptr);
    w.WindowProc(WM_TLB_SETSOUND, 0, 0);
    EXPECT_TRUE(page->IsMuted());
    w.WindowProc(WM_TLB_SETSOUND, 1, 0);
    EXPECT_FALSE(page->IsMuted());

    w.WindowProc(WM_TLB_SETHOSTFLAGS, 5, 0);
    w.WindowProc(WM_TLB_SETHOSTFLAGS, 2, 0);
    EXPECT_EQ(page->HostFlags(), webview::HOSTUI_NO3DBORDER | webview::HOSTUI_SCROLL_NO | webview::HOSTUI_DIALOG);

    // Malformed or empty copy-data records are dropped; the resize notice is harmless.
    w.WindowProc(kit::WM_COPYDATA, TLB_DATA_NAVIGATE, 0);
    kit::COPYDATASTRUCT empty{0, 0, nullptr};
    w.WindowProc(kit::WM_COPYDATA, TLB_DATA_COOKIES, kit::LPARAM(&empty));
    w.WindowProc(WM_TLB_RESIZE, PackPair(-10, 20), kit::LPARAM(PackPair(790, 620)));
    const char text[] = "t=1; Xeferer";  // ends inside the name
    kit::COPYDATASTRUCT cut{0, sizeof text - 1, text};
    w.WindowProc(kit::WM_COPYDATA, TLB_DATA_COOKIES, kit::LPARAM(&cut));

    // Cache clearing on an empty cache answers "false".
    w.WindowProc(WM_TLB_CLEARCACHE, 0, 0);
    EXPECT_TRUE(Pump([&] { return lobby.Has("copy 14 false"); }));
    // A page without network: its snapshot is a PNG.
    page->Navigate("data:text/html,<body style='background:%2300c800'>x</body>");
    std::string png;
    bool snapped = false;
    ASSERT_TRUE(Pump([&] { return page->Url().rfind("data:", 0) == 0; }));
    Pump([&] {
        if (!snapped) {
            snapped = true;
            page->Snapshot([&](std::string p) { png = std::move(p); });
        }
        return !png.empty();
    });
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    w.WindowProc(WM_TLB_QUERYPAGESIZE, 0, 0);
    EXPECT_TRUE(Pump([&] {
        return std::any_of(lobby.got.begin(), lobby.got.end(),
                           [](const std::string& s) { return s.rfind("msg " + std::to_string(WM_TLB_PAGESIZE), 0) == 0; });
    }));
}

// The page reports, made reachable for the test.
struct ReportingWindow : BrowserWindow {
    using BrowserWindow::PageEvents;
};

// The reports of a completed page describe that page, also when the next navigation committed
// before the page's query answered.
TEST(BrowserWindow, DocumentReportsDescribeThePageThatCompleted) {
    if (!HaveGtk()) GTEST_SKIP() << "no X display";
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    Lobby lobby;
    ASSERT_TRUE(lobby.endpoint);
    ReportingWindow w;
    ASSERT_TRUE(w.Create(lobby.Hwnd(), HostSettings{}));
    webview::WebPage::Events events = w.PageEvents();
    events.documentComplete("http://www.site.test/first");
    events.navigateComplete("http://www.site.test/second");  // the query is still on its way
    ASSERT_TRUE(Pump([&] { return lobby.Has("copy 5 http://www.site.test/favicon.ico"); })) << lobby.got.size();
    EXPECT_TRUE(lobby.Has("copy 6 http://www.site.test/first"));
    EXPECT_FALSE(lobby.Has("copy 6 http://www.site.test/second"));
}

// The owner of the selection through which a session bus launched for this display is found;
// None when no bus was launched for it.
Window LaunchedSessionBus(Display* dpy) {
    std::string machine;
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        if (std::getline(in, machine) && !machine.empty()) break;
    }
    const passwd* user = getpwuid(getuid());
    std::string name = "_DBUS_SESSION_BUS_SELECTION_" + std::string(user ? user->pw_name : "") + "_" + machine;
    return XGetSelectionOwner(dpy, XInternAtom(dpy, name.c_str(), False));
}

// Started without a session bus, the host launches none that would outlive it.
TEST(TlbrowserProcess, LeavesNoSessionBusBehind) {
    if (!HaveGtk()) GTEST_SKIP() << "no X display";
    Display* dpy = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    if (LaunchedSessionBus(dpy) != None) GTEST_SKIP() << "a session bus was launched for this display before";
    Lobby lobby;
    ASSERT_TRUE(lobby.endpoint);
    testsupport::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    std::string program = BinDir() + "/tlbrowser", arg = "/hwnd=" + std::to_string(lobby.Hwnd());
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    EXPECT_TRUE(Pump([&] { return !lobby.got.empty(); }, 30000)) << "the host never announced itself";
    kit::Hwnd host = 0;
    if (!lobby.got.empty()) host = kit::Hwnd(std::stoul(lobby.got[0].substr(lobby.got[0].find(' ', 4) + 1)));
    kit::PostMessage(host, WM_TLB_DETACH, 0, 0);
    int status = 0;
    EXPECT_TRUE(Pump([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20000));
    EXPECT_EQ(LaunchedSessionBus(dpy), None);
}

}  // namespace
}  // namespace tlb
