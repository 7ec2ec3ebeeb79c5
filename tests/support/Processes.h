#pragma once
// The system's process table as /proc shows it: what a process is, its parent and state, the
// processor time and memory it used, and the processes below another.

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "sys/process/ProcessStat.h"
#include "tests/support/FileText.h"

namespace testsupport {

using sys::ProcessIds;
using sys::ProcessStat;
using sys::ReadProcessStat;

// Processor time (user and system) the process has used, in seconds; -1 when unreadable.
inline double CpuSeconds(pid_t pid) {
    ProcessStat stat;
    return ReadProcessStat(pid, stat) ? double(stat.Ticks()) / double(sysconf(_SC_CLK_TCK)) : -1;
}

// Whether a program's name in /proc (cut to 15 characters) is name.
inline bool NameIs(const ProcessStat& stat, const std::string& name) { return stat.name == name.substr(0, 15); }

// The running processes whose parent is parent and whose program is named name.
inline std::vector<pid_t> ChildrenNamed(pid_t parent, const std::string& name) {
    std::vector<pid_t> found;
    ProcessStat stat;
    for (pid_t pid : ProcessIds())
        if (ReadProcessStat(pid, stat) && stat.parent == parent && !stat.Ended() && NameIs(stat, name))
            found.push_back(pid);
    return found;
}

// Whether ancestor is above pid in the process tree.
inline bool Descends(pid_t pid, pid_t ancestor) {
    ProcessStat stat;
    for (pid_t p = pid; p > 1 && ReadProcessStat(p, stat);) {
        if (stat.parent == ancestor) return true;
        p = stat.parent;
    }
    return false;
}

// Every process below ancestor, those that ended and wait for their parent included.
inline std::vector<pid_t> Descendants(pid_t ancestor) {
    std::vector<pid_t> found;
    for (pid_t pid : ProcessIds())
        if (pid != ancestor && Descends(pid, ancestor)) found.push_back(pid);
    return found;
}

// The running processes below ancestor whose program is named name.
inline std::vector<pid_t> DescendantsNamed(pid_t ancestor, const std::string& name) {
    std::vector<pid_t> found;
    ProcessStat stat;
    for (pid_t pid : Descendants(ancestor))
        if (ReadProcessStat(pid, stat) && !stat.Ended() && NameIs(stat, name)) found.push_back(pid);
    return found;
}

// A field of /proc/PID/status in kB ("VmRSS" the resident set, "VmHWM" its peak); -1 when
// unreadable.
inline long StatusKb(pid_t pid, const std::string& field) {
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

}  // namespace testsupport
