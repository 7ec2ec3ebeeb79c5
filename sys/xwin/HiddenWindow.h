#pragma once
// Unmapped X11 windows that stand for a process toward others (a handle they can look up and
// test), and window existence tests that are safe to make from any thread: each uses a
// connection of its own, so no X error reaches the GUI toolkit's handler.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace sys {

class HiddenWindow {
public:
    // An unmapped top-level window with WM_CLASS (instance and class) and WM_NAME set to the
    // texts and _NET_WM_PID to this process. Null without a display. Other clients see the
    // window with its properties once Create returns, and no longer once the destructor returns.
    static std::unique_ptr<HiddenWindow> Create(std::string_view wmClass, std::string_view title);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    std::uint32_t Handle() const { return handle; }

    struct Connection;  // the window's own display connection

private:
    HiddenWindow(std::unique_ptr<Connection> c, std::uint32_t h);
    std::unique_ptr<Connection> connection;
    std::uint32_t handle;
};

// True when a window of that handle exists on the display ($DISPLAY); false without one.
bool WindowExists(std::uint32_t handle);

// The process id a window names in _NET_WM_PID; 0 when missing.
pid_t WindowProcessId(std::uint32_t handle);

}  // namespace sys
