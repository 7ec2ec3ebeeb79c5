#include "sys/process/ProcessInfo.h"

#include <unistd.h>

#include <string_view>

namespace sys {

std::string ProcessExecutablePath(pid_t pid) {
    if (pid <= 0) return {};
    std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char buffer[4096];
    ssize_t n = readlink(link.c_str(), buffer, sizeof buffer);
    if (n <= 0 || n == ssize_t(sizeof buffer)) return {};
    std::string path(buffer, std::size_t(n));
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.size() > kDeleted.size() && path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return path;
}

}  // namespace sys
