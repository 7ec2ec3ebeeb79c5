#pragma once
// An exclusive lock on a lock file of its own, for writers of one file in several processes.
// Held with flock, so it belongs to the open file: two holders in one process exclude each
// other as two processes do, and the kernel drops it when its holder dies.

#include <string>

namespace sys {

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the lock file at path (created 0600 when missing; a symbolic link there is not
    // followed) and waits until the lock is ours. False, errno telling why, when the file cannot
    // be opened or locked. A lock this object holds already is released first.
    bool Acquire(const std::string& path);
    void Release();
    bool IsAcquired() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace sys
