#pragma once
// Counts the files made in a folder (inotify): a file written whole through a temporary makes
// one file, under a name of its own, per write.

#include <sys/inotify.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class FilesMade {
public:
    explicit FilesMade(const std::string& folder) : fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (fd >= 0 && inotify_add_watch(fd, folder.c_str(), IN_CREATE) < 0) {
            close(fd);
            fd = -1;
        }
    }
    ~FilesMade() {
        if (fd >= 0) close(fd);
    }
    FilesMade(const FilesMade&) = delete;
    FilesMade& operator=(const FilesMade&) = delete;

    bool Watching() const { return fd >= 0; }
    // How many were made since the watch began.
    int Count() {
        alignas(inotify_event) char buf[64 * 1024];
        ssize_t n;
        while (fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0)
            for (char* p = buf; p < buf + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                ++count;
        return count;
    }

private:
    int fd;
    int count = 0;
};

}  // namespace testsupport
