#pragma once
// The top-level windows of the display as other programs see them: the root window's direct
// children (an unmapped window stays one; a window manager's frames take the mapped ones),
// with the class and process each one names.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sys {

struct TopLevelWindow {
    std::uint32_t handle = 0;
    std::string wmClass;  // the class part of WM_CLASS; empty when missing
    pid_t pid = 0;        // _NET_WM_PID; 0 when missing
};

// Bottom to top, mapped or not; empty without a display. Uses a connection of its own.
std::vector<TopLevelWindow> ListTopLevelWindows();

}  // namespace sys
