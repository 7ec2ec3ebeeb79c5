#include "lobby/instance/OtherInstances.h"

#include <strings.h>
#include <unistd.h>

#include "sys/process/ProcessInfo.h"
#include "sys/xwin/WindowList.h"

namespace lobby {

namespace {

// The text after the last "/"; empty when there is none.
std::string FileNameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

}  // namespace

bool IsProcessOfSameExe(pid_t pid, const HotKeyState& state) {
    std::string own = FileNameOf(state.programPath);
    if (own.empty()) return false;
    std::string other = FileNameOf(sys::ProcessExecutablePath(pid));
    return !other.empty() && strcasecmp(own.c_str(), other.c_str()) == 0;
}

std::vector<std::uint32_t> FindOtherInstanceWindows(const HotKeyState& state) {
    std::vector<std::uint32_t> found;
    const std::vector<sys::TopLevelWindow> windows = sys::ListTopLevelWindows();
    std::string windowClass;
    for (const sys::TopLevelWindow& w : windows)
        if (w.handle == state.window) windowClass = w.wmClass;
    if (windowClass.empty()) return found;
    const pid_t self = getpid();
    for (const sys::TopLevelWindow& w : windows) {
        if (w.handle == state.window || strcasecmp(w.wmClass.c_str(), windowClass.c_str()) != 0) continue;
        if (w.pid <= 0 || w.pid == self || !IsProcessOfSameExe(w.pid, state)) continue;
        found.push_back(w.handle);
    }
    return found;
}

}  // namespace lobby
