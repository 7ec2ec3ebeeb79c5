/*
 * Walks a list of the display's top-level windows and hands each one to a broadcast procedure,
 * which filters it and sends one command code through SendCopyDataCommand. The walk first looks up
 * the class of the caller's own window, because the filter compares the other windows with it. The
 * program file of a process is looked up last, after the class, handle and pid have passed.
 */
#include "lobby/instance/OtherInstances.h"

#include <strings.h>
#include <unistd.h>

#include <vector>

#include "lobby/instance/InstanceWindow.h"
#include "sys/process/ProcessInfo.h"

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

void EnumTopLevelWindows(const HotKeyState& state, InstanceEnumProc proc) {
    const std::vector<sys::TopLevelWindow> windows = sys::ListTopLevelWindows();
    InstanceEnumData data{state, {}};
    for (const sys::TopLevelWindow& w : windows)
        if (w.handle == state.window) data.ownClass = w.wmClass;
    // Reached with no class when the own window is not in the list (handle 0 before it opens) or
    // has none; proc is then not called at all.
    if (data.ownClass.empty()) return;
    for (const sys::TopLevelWindow& w : windows)
        if (!proc(w, data)) return;
}

bool IsOtherInstanceWindow(const sys::TopLevelWindow& window, const InstanceEnumData& data) {
    if (data.ownClass.empty() || strcasecmp(window.wmClass.c_str(), data.ownClass.c_str()) != 0) return false;
    return window.handle != data.state.window && window.pid > 0 && window.pid != getpid() &&
           IsProcessOfSameExe(window.pid, data.state);
}

bool SendCommandIfOtherInstance(const InstanceEnumData& data, const sys::TopLevelWindow& window, kit::WPARAM code) {
    return IsOtherInstanceWindow(window, data) && SendCopyDataCommand(window.handle, code, data.state.window);
}

bool BroadcastHotKeyOwnerProc(const sys::TopLevelWindow& window, const InstanceEnumData& data) {
    // The result is dropped on purpose of the walk: a window that is no instance, or a failed
    // send, must not keep the command from the windows after it.
    SendCommandIfOtherInstance(data, window, kHotKeyTaken);
    return true;
}

bool BroadcastBossKeyProc(const sys::TopLevelWindow& window, const InstanceEnumData& data) {
    SendCommandIfOtherInstance(data, window, kBossKeyPressed);
    return true;
}

bool BroadcastReRegisterProc(const sys::TopLevelWindow& window, const InstanceEnumData& data) {
    SendCommandIfOtherInstance(data, window, kHotKeyReleased);
    return true;
}

}  // namespace lobby
