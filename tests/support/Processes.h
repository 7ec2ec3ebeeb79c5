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

#include "tests/support/FileText.h"

namespace testsupport {

// One line of /proc/PID/stat.
struct ProcessStat {
    pid_t pid = 0;
    std::string name;  // the program's short name, at most 15 characters
    char state = 0;    // 'R', 'S', ... 'Z' once it ended and waits for its parent
    pid_t parent = 0;
    unsigned long long userTicks = 0, systemTicks = 0;

    bool Ended() const { return state == 'Z' || state == 'X'; }
    unsigned long long Ticks() const { return userTicks + systemTicks; }
};

// False when the process is gone or its line cannot be read.
inline bool ReadProcessStat(pid_t pid, ProcessStat& out) {
    std::string line = ReadText("/proc/" + std::to_string(pid) + "/stat");
    std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    // The name may hold spaces and parentheses: the fields follow the last ')'.
    std::istringstream rest(line.substr(close + 1));
    ProcessStat stat;
    std::string field;
    if (!(rest >> stat.state >> stat.parent)) return false;
    for (int i = 5; i <= 15 && rest >> field; ++i) {
        if (i == 14) stat.userTicks = std::stoull(field);
        if (i == 15) stat.systemTicks = std::stoull(field);
    }
    stat.pid = pid;
    stat.name = line.substr(open + 1, close - open - 1);
    out = stat;
    return true;
}

// Processor time (user and system) the process has used, in seconds; -1 when unreadable.
inline double CpuSeconds(pid_t pid) {
    ProcessStat stat;
    return ReadProcessStat(pid, stat) ? double(stat.Ticks()) / double(sysconf(_SC_CLK_TCK)) : -1;
}

// Every process id /proc lists, in increasing order.
inline std::vector<pid_t> ProcessIds() {
    std::vector<pid_t> ids;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        std::string id = it->path().filename();
        if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) ids.push_back(pid_t(std::stol(id)));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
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
