#pragma once
// The process table as /proc shows it: each process's line of /proc/PID/stat, and every process
// id. Header-only, so the tests' helpers use it without linking the process library.
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace sys {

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

// False when the process is gone or its line cannot be read. Plain reads: the stream library
// throws when the process ends while its file is read.
inline bool ReadProcessStat(pid_t pid, ProcessStat& out) {
    std::string line;
    int fd = open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[1024];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) line.append(buf, std::size_t(n));
    close(fd);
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

}  // namespace sys
