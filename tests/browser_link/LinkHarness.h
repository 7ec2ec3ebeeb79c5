#pragma once
// Shared set-up of the browser-link tests: a site simulator, private WebKit folders, the
// built tlbrowser, and helpers to find and wait for host processes.
#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include "ctrls/browser/BrowserCtrl.h"
#include "sitesim/fixture/SiteSim.h"
#include "sys/process/Spawn.h"
#include "tests/support/Children.h"
#include "tests/support/Processes.h"
#include "tests/support/XDisplay.h"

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

// Processes of the host program that this test process started.
inline std::vector<pid_t> HostProcesses() { return testsupport::ChildrenNamed(getpid(), "tlbrowser"); }

// The host processes running now that are not among before.
inline std::vector<pid_t> HostProcessesSince(const std::vector<pid_t>& before) {
    std::vector<pid_t> added;
    for (pid_t pid : HostProcesses())
        if (std::find(before.begin(), before.end(), pid) == before.end()) added.push_back(pid);
    return added;
}

// Declared first in a test, so that it goes last: once the test's controls and windows are
// gone, waits for every host process started meanwhile to end; a host still running would meet
// the next test.
class HostsEndWithTheTest {
public:
    HostsEndWithTheTest() : before(HostProcesses()) {}
    // One bound for all of them; a host still running then fails the test and is killed.
    ~HostsEndWithTheTest() {
        const std::vector<pid_t> hosts = HostProcessesSince(before);
        auto ended = [&] {
            for (pid_t host : hosts)
                if (sys::IsProcessAlive(host)) return false;
            return true;
        };
        if (WaitFor(ended)) return;
        for (pid_t host : hosts) {
            if (!sys::IsProcessAlive(host)) continue;
            ADD_FAILURE() << "host " << host << " outlived the test";
            kill(host, SIGKILL);
        }
        WaitFor(ended, 5000);
    }

private:
    std::vector<pid_t> before;
};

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
        testsupport::KeepChildForTheProgram(site.Pid());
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
