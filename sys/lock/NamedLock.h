#pragma once
// Named locks shared by the processes of one user: a lock file per name in a private runtime
// folder, held with an open-file-description lock. The kernel drops the lock when its holder
// closes the file or dies, so a crashed process never leaves a name taken.
#include <string>
#include <string_view>

namespace sys {

// A private folder for short-lived state of this user's processes:
// $XDG_RUNTIME_DIR/lobby-<leaf> when that variable names a private folder, else
// /tmp/lobby-<uid>/<leaf>. Created 0700 and checked to be ours and no link; empty when unusable.
std::string PrivateRuntimeFolder(std::string_view leaf);

// The file name that stands for a lock name: letters, digits, "_" and "-" as they are, every
// other byte as "%XX", so no name leaves the folder or hides as a dot file. Names whose form
// would exceed a file name's length keep a readable head and end with a digest of the whole.
std::string EncodeLockName(std::string_view name);

class NamedLock {
public:
    enum class Result { Acquired, Held, Failed };

    NamedLock() = default;
    ~NamedLock() { Release(); }
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;
    NamedLock(NamedLock&& other) noexcept : fd(other.fd) { other.fd = -1; }
    // Releases what this object held and takes over the other's lock.
    NamedLock& operator=(NamedLock&& other) noexcept {
        if (this != &other) {
            Release();
            fd = other.fd;
            other.fd = -1;
        }
        return *this;
    }

    // Takes the name. Held when another holder has it (another process, or another NamedLock
    // of this process); Failed when the lock folder or file cannot be used. A lock this object
    // holds already is released first.
    Result Acquire(std::string_view name);
    void Release();
    bool IsAcquired() const { return fd >= 0; }

    // Whether some holder has the name now. Only looks: never takes the lock, so it cannot
    // make another process's Acquire fail.
    static bool IsHeld(std::string_view name);

    // The folder holding the lock files (PrivateRuntimeFolder("lock")).
    static std::string Folder();

private:
    int fd = -1;
};

}  // namespace sys
