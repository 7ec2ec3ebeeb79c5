#pragma once
// Shared set-up of the browser-link tests: a site simulator, private WebKit folders, the
// built tlbrowser, and helpers to find and wait for host processes.
#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include "ctrls/browser/BrowserCtrl.h"
#include "sitesim/fixture/SiteSim.h"
#include "tests/kit_window/XDisplay.h"

namespace browser_link {

// A bound on what a page host does (start, navigate, answer): a loaded machine with sanitizers
// needs far more than a quiet one, and a passing wait ends as soon as its condition holds.
constexpr int kHostMs = 60000;

inline bool WaitFor(const std::function<bool()>& cond, int limitMs = kHostMs) {
    return kit::test::WaitFor(cond, limitMs);
}

inline std::string BinDir() {
    if (const char* b = std::getenv("LOBBY_BINARY_DIR")) return std::string(b) + "/bin";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return self.substr(0, self.rfind("/tests/")) + "/bin";
}

// The parent and the short name of a process; false when it is gone.
inline bool ProcessInfo(pid_t pid, pid_t& parent, std::string& name, char& state) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return false;
    name = line.substr(open + 1, close - open - 1);
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) return false;
    parent = pid_t(ppid);
    return true;
}

// Live processes named `name` that descend from `ancestor`.
inline std::vector<pid_t> Descendants(pid_t ancestor, const std::string& name) {
    std::vector<pid_t> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string id = entry.path().filename();
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t pid = pid_t(std::stoi(id)), parent = 0;
        std::string comm;
        char state = 0;
        if (!ProcessInfo(pid, parent, comm, state) || comm != name || state == 'Z') continue;
        for (pid_t p = parent; p > 1;) {
            if (p == ancestor) {
                out.push_back(pid);
                break;
            }
            std::string n;
            char st = 0;
            if (!ProcessInfo(p, p, n, st)) break;
        }
    }
    return out;
}

// Processes of the host program that this test process started.
inline std::vector<pid_t> HostProcesses() {
    std::vector<pid_t> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        size_t close = line.rfind(')');
        if (close == std::string::npos || line.find("(tlbrowser)") == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        if (ppid == getpid() && state != 'Z') out.push_back(pid_t(std::stoi(name)));
    }
    return out;
}

// One simulator and one private data folder for the whole test program.
class Environment {
public:
    static Environment& Get() {
        static Environment env;
        return env;
    }
    sitesim::SiteSim site;
    std::string home;

private:
    Environment() {
        char tmpl[] = "/tmp/tlb-link-XXXXXX";
        home = mkdtemp(tmpl);
        setenv("HOME", home.c_str(), 1);  // downloads would land below it
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
        setenv("TLBROWSER_PROXY", site.ProxyUrl().c_str(), 1);
        setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
        setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        ctrls::BrowserCtrl::SetHostProgram(BinDir() + "/tlbrowser");
    }
    ~Environment() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

inline std::string PageUrl(const std::string& query) {
    return sitesim::SiteSim::Url("www", "/tlb/page?" + query);
}

}  // namespace browser_link
