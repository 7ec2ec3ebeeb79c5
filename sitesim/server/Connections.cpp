#include "sitesim/server/Connections.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

namespace sitesim {
namespace {

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Calls `visit(fd, local port, remote port)` for each connected TCP socket; stops when it returns true.
void ForEachConnection(const std::function<bool(int, int, int)>& visit) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    int own = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (*end || fd == own) continue;
        struct stat info;
        if (fstat(static_cast<int>(fd), &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        sockaddr_storage local{}, remote{};
        socklen_t local_size = sizeof local, remote_size = sizeof remote;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &local_size) != 0 ||
            getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&remote), &remote_size) != 0)
            continue;
        if (visit(static_cast<int>(fd), PortOf(local), PortOf(remote))) break;
    }
    closedir(dir);
}

}  // namespace

int FindConnection(int local_port, int remote_port) {
    int found = -1;
    ForEachConnection([&](int fd, int local, int remote) {
        if (local != local_port || remote != remote_port) return false;
        found = fd;
        return true;
    });
    return found;
}

bool PeerClosed(int fd) {
    pollfd p{fd, POLLRDHUP, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

void ShutdownConnections(int local_port) {
    ForEachConnection([&](int fd, int local, int) {
        if (local == local_port) shutdown(fd, SHUT_RDWR);
        return false;
    });
}

}  // namespace sitesim
