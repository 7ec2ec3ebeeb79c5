/*
 * Turns a lock name into a file in a private folder and puts an open-file-description lock on it.
 * Each operation works out the folder again, checks its owner and mode, and encodes the name
 * before opening the file. The open descriptor is the lock: Acquire keeps it in the object, and
 * closing it gives the name up.
 */
#include "sys/lock/NamedLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace sys {

namespace {

// A folder that exists, is no link, belongs to us and is closed to everyone else.
bool IsPrivateFolder(const std::string& path) {
    struct stat st;
    // lstat looks at a link itself, so a link to a folder fails S_ISDIR below, whatever its target
    // is.
    if (lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// A folder that exists already is accepted only after the same check as a new one, so the check
// has to come after mkdir.
bool MakePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolder(path);
}

bool IsPlainByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

constexpr std::size_t kMaxFileName = 200;  // well inside NAME_MAX, whatever the encoding

// The zeroed l_start and l_len cover the file from its start to its end, however long it grows;
// open-file-description locks also require l_pid to be 0.
struct flock WholeFile(short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return fl;
}

std::string LockPath(std::string_view name) {
    std::string folder = NamedLock::Folder();
    if (folder.empty()) return {};
    return folder + "/" + EncodeLockName(name);
}

}  // namespace

std::string PrivateRuntimeFolder(std::string_view leaf) {
    // Resolved on each call: tests point XDG_RUNTIME_DIR elsewhere.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        std::string dir = std::string(runtime) + "/lobby-" + std::string(leaf);
        if (MakePrivateFolder(dir)) return dir;
    }
    std::string base = "/tmp/lobby-" + std::to_string(getuid());
    // Other users can create names in /tmp too, so the base is checked before anything is made
    // inside it.
    if (!MakePrivateFolder(base)) return {};
    std::string dir = base + "/" + std::string(leaf);
    return MakePrivateFolder(dir) ? dir : std::string();
}

std::string EncodeLockName(std::string_view name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (IsPlainByte(c)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (out.empty()) out = "%";  // the empty name still needs a file of its own
    if (out.size() > kMaxFileName) {
        char digest[20];
        std::snprintf(digest, sizeof digest, "~%016llx", static_cast<unsigned long long>(Fnv1a(name)));
        // "~" and 16 hex digits take 17 of the 200 characters, leaving a head of at most 183. A
        // plain "~" is encoded as "%7E", so no short name can equal a shortened one.
        std::size_t keep = kMaxFileName - 17;
        while (keep > 0 && (out[keep - 1] == '%' || (keep > 1 && out[keep - 2] == '%'))) --keep;  // whole %XX only
        out = out.substr(0, keep) + digest;
    }
    return out;
}

std::string NamedLock::Folder() { return PrivateRuntimeFolder("lock"); }

NamedLock::Result NamedLock::Acquire(std::string_view name) {
    // Releasing comes first, so a Held or Failed result leaves this object with no lock at all.
    Release();
    std::string path = LockPath(name);
    if (path.empty()) return Result::Failed;
    int f = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (f < 0) return Result::Failed;
    struct flock fl = WholeFile(F_WRLCK);
    if (fcntl(f, F_OFD_SETLK, &fl) != 0) {
        // close may overwrite errno, so the reason is saved first.
        int error = errno;
        close(f);
        return error == EAGAIN || error == EACCES ? Result::Held : Result::Failed;
    }
    fd = f;
    return Result::Acquired;
}

// The lock file stays on disk. If it were unlinked, one process could lock the old file while
// another locks a new one under the same name.
void NamedLock::Release() {
    if (fd >= 0) close(fd);  // closing the description drops its lock
    fd = -1;
}

bool NamedLock::IsHeld(std::string_view name) {
    std::string path = LockPath(name);
    if (path.empty()) return false;
    // Without O_CREAT a name that was never used leaves no file behind and counts as not held.
    int f = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (f < 0) return false;
    struct flock fl = WholeFile(F_WRLCK);
    // F_OFD_GETLK sets l_type to F_UNLCK when the write lock could be had; otherwise it describes
    // the lock in the way.
    bool held = fcntl(f, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    close(f);
    return held;
}

}  // namespace sys
