#pragma once
// Which process a window belongs to, as its top-level tells.
#include <sys/types.h>

#include <cstdint>

namespace sys {

// The _NET_WM_PID of the window or, when it has none, of its nearest ancestor that has one (a
// child window belongs to its top-level's process); the root and a window manager's frame above
// the top-level name none. 0 when no window on the way names a process, the window does not
// exist, or there is no display. Uses a connection of its own.
pid_t TopLevelProcessId(std::uint32_t window);

}  // namespace sys
