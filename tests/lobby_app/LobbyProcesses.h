#pragma once
// Real lobby processes on an X server of their own (so their desktop-wide hot key and tray do
// not meet those of other tests), in a private home, observed through their windows and their
// log file and driven with XTEST as a user would.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <list>
#include <memory>
#include <vector>

// Include gtest (or benchmark) before this header: Xlib's macros clash with their names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/Processes.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/XInput.h"
#include "tests/support/XScreen.h"

extern char** environ;

namespace lobbyapp {

// Polls cond until it holds or limitMs passes.
inline bool WaitUntil(const std::function<bool()>& cond, int limitMs = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        poll(nullptr, 0, 20);
    }
    return true;
}

struct Child {
    pid_t pid = -1;
    int out = -1;         // the child's standard output, when captured
    std::string outText;  // what was read from it so far

    // Reads what is there without waiting.
    const std::string& ReadOut() {
        char buffer[4096];
        ssize_t n;
        while (out >= 0 && (n = read(out, buffer, sizeof buffer)) > 0) outText.append(buffer, std::size_t(n));
        return outText;
    }
};

// Starts argv with the given environment; standard output goes to a pipe when captured.
inline Child StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                        bool captureOut = false) {
    Child child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (captureOut && pipe2(pipeFds, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        child.out = pipeFds[0];
        fcntl(child.out, F_SETFL, O_NONBLOCK);
    }
    std::vector<char*> args, envs;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envs.push_back(const_cast<char*>(e.c_str()));
    envs.push_back(nullptr);
    if (posix_spawn(&child.pid, args[0], &actions, nullptr, args.data(), envs.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    return child;
}

// The page hosts (tlbrowser) the process started that still run, in process-id order.
inline std::vector<pid_t> HostsOf(pid_t parent) { return testsupport::ChildrenNamed(parent, "tlbrowser"); }

inline int ExitCodeOf(int status) { return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// This process sees a lobby's HOME and XDG folders while it lives, so the lobby's files the test
// opens (its store, its catalogue) resolve to the lobby's own and never to the tester's home.
class InLobbyHome {
public:
    explicit InLobbyHome(const std::vector<std::pair<std::string, std::string>>& variables) {
        for (const auto& [name, value] : variables)
            scopes.push_back(std::make_unique<testsupport::ScopedEnv>(name.c_str(), value));
    }

private:
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> scopes;
};

class LobbyDesktop {
public:
    explicit LobbyDesktop(std::string size = "1024x768x24") : screenSize(std::move(size)) {
        std::string bin = std::getenv("LOBBY_BINARY_DIR") ? std::getenv("LOBBY_BINARY_DIR") : "build";
        lobby = bin + "/bin/lobby";
        trayHost = bin + "/bin/tray_host";
        for (const char* sub : {"data", "config", "cache", "run"}) std::filesystem::create_directory(home.path / sub);
        chmod((home.path / "run").c_str(), 0700);
        StartServer();
    }
    ~LobbyDesktop() {
        for (Child& c : children) {
            if (c.pid > 0 && kill(c.pid, 0) == 0) kill(c.pid, SIGKILL);
            if (c.pid > 0) testsupport::WaitChild(c.pid);
            if (c.out >= 0) close(c.out);
        }
        if (dpy) XCloseDisplay(dpy);
        if (server.pid > 0) {
            kill(server.pid, SIGTERM);
            testsupport::WaitChild(server.pid);
        }
    }

    bool Ready() const { return dpy != nullptr; }
    Display* X() const { return dpy; }
    std::string DataFolder() const { return (home.path / "data" / "lobby").string(); }
    std::string LogText() const { return testsupport::ReadText(DataFolder() + "/lobby.log"); }

    std::vector<std::string> Environment() const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            for (const char* drop : {"DISPLAY=", "HOME=", "XDG_", "APPDATA="})
                if (v.rfind(drop, 0) == 0) v.clear();
            if (!v.empty()) env.push_back(v);
        }
        env.push_back("DISPLAY=" + display);
        for (const auto& [name, value] : HomeVariables()) env.push_back(name + "=" + value);
        env.push_back("NO_AT_BRIDGE=1");
        env.push_back("GDK_BACKEND=x11");
        return env;
    }

    // HOME and the XDG folders of the lobby's processes: all inside the private home.
    std::vector<std::pair<std::string, std::string>> HomeVariables() const {
        return {{"HOME", home.path.string()},
                {"XDG_DATA_HOME", (home.path / "data").string()},
                {"XDG_CONFIG_HOME", (home.path / "config").string()},
                {"XDG_CACHE_HOME", (home.path / "cache").string()},
                {"XDG_RUNTIME_DIR", (home.path / "run").string()}};
    }

    Child& StartProgram(const std::vector<std::string>& argv) {
        children.push_back(StartChild(argv, Environment()));
        return children.back();
    }
    Child& StartLobby(const std::vector<std::string>& args = {}) {
        std::vector<std::string> argv{lobby};
        argv.insert(argv.end(), args.begin(), args.end());
        children.push_back(StartChild(argv, Environment()));
        return children.back();
    }
    Child& StartTray() {
        children.push_back(StartChild({trayHost}, Environment(), true));
        Child& tray = children.back();
        WaitUntil([&] { return tray.ReadOut().find("tray ready") != std::string::npos; });
        return tray;
    }

    // The mapped top-level windows of the process.
    std::vector<Window> ShownWindows(pid_t pid) {
        std::vector<Window> shown;
        Window root, parent, *kids = nullptr;
        unsigned count = 0;
        XSync(dpy, False);
        if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &kids, &count)) return shown;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, kids[i], &a) && a.map_state == IsViewable && WindowPid(kids[i]) == pid)
                shown.push_back(kids[i]);
        }
        if (kids) XFree(kids);
        return shown;
    }
    bool WaitShown(pid_t pid, bool shown) {
        return WaitUntil([&] { return ShownWindows(pid).empty() != shown; });
    }

    // The centre of the process's icon in the tray (root coordinates); false when not docked.
    bool TrayIconCentre(pid_t pid, int& x, int& y) {
        XSync(dpy, False);
        bool found = false;
        std::function<void(Window, int)> walk = [&](Window w, int depth) {
            Window root, parent, *kids = nullptr;
            unsigned count = 0;
            if (found || depth > 3 || !XQueryTree(dpy, w, &root, &parent, &kids, &count)) return;
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                if (depth > 0 && WindowPid(kids[i]) == pid && XGetWindowAttributes(dpy, kids[i], &a) &&
                    a.map_state == IsViewable) {
                    Window child;
                    found = XTranslateCoordinates(dpy, kids[i], DefaultRootWindow(dpy), a.width / 2, a.height / 2,
                                                  &x, &y, &child);
                } else {
                    walk(kids[i], depth + 1);
                }
            }
            if (kids) XFree(kids);
        };
        walk(DefaultRootWindow(dpy), 0);
        return found;
    }

    pid_t WindowPid(Window w) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                               &format, &n, &after, &data) == Success && data && n == 1 && format == 32)
            pid = pid_t(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return pid;
    }

    // Log records of one process (its GUI thread's id is its process id).
    bool Logged(pid_t pid, const std::string& text) const {
        char tid[32];
        std::snprintf(tid, sizeof tid, "] [%x] ", unsigned(pid));
        return LogText().find(std::string(tid) + text + "\r\n") != std::string::npos;
    }
    bool WaitLogged(pid_t pid, const std::string& text, int limitMs = 20000) const {
        return WaitUntil([&] { return Logged(pid, text); }, limitMs);
    }

    // What a key that did nothing met, for a failure's message: whether some client holds it as
    // a hot key (a grab of our own is refused then) and where the keyboard's focus is.
    std::string HotKeyState(KeySym key, unsigned modifiers) {
        static bool refused;
        refused = false;
        XSync(dpy, False);
        auto previous = XSetErrorHandler([](Display*, XErrorEvent* e) {
            if (e->error_code == BadAccess) refused = true;
            return 0;
        });
        KeyCode code = XKeysymToKeycode(dpy, key);
        XGrabKey(dpy, code, modifiers, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync);
        XSync(dpy, False);
        if (!refused) XUngrabKey(dpy, code, modifiers, DefaultRootWindow(dpy));
        XSync(dpy, False);
        XSetErrorHandler(previous);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(dpy, &focus, &revert);
        std::ostringstream text;
        text << "the key is " << (refused ? "held by a client" : "held by no client") << ", the focus is 0x" << std::hex
             << focus << " (pid " << std::dec << (focus > PointerRoot ? WindowPid(focus) : 0) << ")";
        return text.str();
    }

    void PressKey(KeySym key, std::initializer_list<KeySym> held) { testsupport::XPressKey(dpy, key, held); }
    void Click(int x, int y) { testsupport::XClick(dpy, x, y); }
    // The viewable windows of the process at any depth of the window tree, with their
    // rectangles on the screen (an embedded page host's window among them).
    std::vector<std::pair<Window, XRectangle>> WindowsOf(pid_t pid) {
        std::vector<std::pair<Window, XRectangle>> found;
        XSync(dpy, False);
        std::function<void(Window)> walk = [&](Window w) {
            Window root, parent, *kids = nullptr;
            unsigned count = 0;
            if (!XQueryTree(dpy, w, &root, &parent, &kids, &count)) return;
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable) continue;
                Window child;
                int x = 0, y = 0;
                if (WindowPid(kids[i]) == pid &&
                    XTranslateCoordinates(dpy, kids[i], DefaultRootWindow(dpy), 0, 0, &x, &y, &child))
                    found.push_back({kids[i], XRectangle{short(x), short(y), (unsigned short)a.width,
                                                         (unsigned short)a.height}});
                walk(kids[i]);
            }
            if (kids) XFree(kids);
        };
        walk(DefaultRootWindow(dpy));
        return found;
    }
    // The colour at a point of the screen (0xRRGGBB).
    unsigned long Pixel(int x, int y) { return testsupport::XScreenPixel(dpy, x, y); }

    testsupport::TempDir home{"lobbyapp"};
    std::string lobby, trayHost, display;

private:
    void StartServer() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // -displayfd 3
        std::vector<std::string> argv{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", screenSize,
                                      "-nolisten", "tcp", "-noreset"};
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawn(&server.pid, args[0], &actions, nullptr, args.data(), environ) != 0) server.pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (server.pid > 0 && poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        display = ":" + number;
        dpy = XOpenDisplay(display.c_str());
        // Windows of the programs under test come and go while they are looked at.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    std::string screenSize;
    Child server;
    Display* dpy = nullptr;
    std::list<Child> children;  // stable references
};

// A point of the login window's logo band and its colour under the built-in skin: the window
// shows it once painted.
inline constexpr int kLoginProbeX = 20, kLoginProbeY = 40;
inline constexpr unsigned long kLoginProbeColour = 0x2777bf;

}  // namespace lobbyapp
