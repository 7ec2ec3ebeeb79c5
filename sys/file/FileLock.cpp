#include "sys/file/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

bool FileLock::Acquire(const std::string& path) {
    Release();
    const int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (f < 0) return false;
    int result;
    do {
        result = ::flock(f, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(f);
        errno = error;
        return false;
    }
    fd = f;
    return true;
}

void FileLock::Release() {
    if (fd < 0) return;
    ::close(fd);  // drops the lock
    fd = -1;
}

}  // namespace sys
