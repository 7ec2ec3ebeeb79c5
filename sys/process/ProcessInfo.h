#pragma once
// What the system tells about a running process.
#include <sys/types.h>

#include <string>

namespace sys {

// The program file a process runs (its /proc/<pid>/exe); a file deleted or replaced since the
// start keeps its old path. Empty when the process does not exist or is not ours to inspect.
std::string ProcessExecutablePath(pid_t pid);

}  // namespace sys
