#include "sys/file/FileReplacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>

#include "sys/file/WholeFile.h"

namespace sys {
namespace {

constexpr int kCreateAttempts = 64;
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kSuffixLength = 10;
constexpr std::string_view kSuffixDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
// A temporary no writer holds is stale once unchanged this long (a writer of a version that
// took no lock is done well within it).
constexpr std::time_t kStaleSeconds = 10 * 60;

std::string RandomSuffix() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uint64_t bits = random();
    std::string s;
    for (size_t i = 0; i < kSuffixLength; ++i, bits /= kSuffixDigits.size()) s += kSuffixDigits[bits % kSuffixDigits.size()];
    return s;
}

// Where the target's name starts in its path.
size_t NameStart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// "<target>.tmp-": the target's name cut short where the temporary's would not fit a folder entry.
std::string TemporaryPrefix(const std::string& target) {
    const size_t start = NameStart(target);
    const size_t room = NAME_MAX - kTemporaryMark.size() - kSuffixLength;
    return target.substr(0, start + std::min(target.size() - start, room)) + std::string(kTemporaryMark);
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix)) return false;
    return name.substr(prefix.size()).find_first_not_of(kSuffixDigits) == std::string_view::npos;
}

// Removes the temporary when it is a regular file of ours, unchanged for kStaleSeconds and not
// locked by a writer (each writer holds a lock on its temporary until it is renamed or removed).
void RemoveIfStale(int dir, const char* name) {
    const int f = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (f < 0) return;
    struct stat st, now;
    if (::fstat(f, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        std::time(nullptr) - st.st_mtime >= kStaleSeconds && ::flock(f, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev)
        ::unlinkat(dir, name, 0);
    ::close(f);
}

// What saves of the same target left behind when their process ended in the middle.
void RemoveStaleTemporaries(int folder, const std::string& prefix, const std::string& own) {
    const size_t start = NameStart(prefix);
    const std::string dirPath = start == 0 ? "." : prefix.substr(0, start);
    const int dir = ::openat(folder, dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    const int listed = ::dup(dir);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries && listed >= 0) ::close(listed);
    const std::string_view namePrefix = std::string_view(prefix).substr(start), ownName = std::string_view(own).substr(start);
    while (entries) {
        const dirent* e = ::readdir(entries);
        if (!e) break;
        if (IsTemporaryName(e->d_name, namePrefix) && e->d_name != ownName) RemoveIfStale(dir, e->d_name);
    }
    if (entries) ::closedir(entries);
    ::close(dir);
}

// The process umask, read without changing it (umask(2) would race with other threads).
mode_t CurrentUmask() {
    mode_t mask = 022;
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned value = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = mode_t(value);
                break;
            }
        std::fclose(f);
    }
    return mask;
}

// The folder part of a path, for syncing it after the rename.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileReplacement::FileReplacement(std::string target, int mode, FilePermissions permissions)
    : folder(AT_FDCWD), target(std::move(target)), mode(mode), permissions(permissions) {
    Create();
}

FileReplacement::FileReplacement(int folder, std::string name, int mode, FilePermissions permissions)
    : folder(folder), target(std::move(name)), mode(mode), permissions(permissions) {
    Create();
}

FileReplacement::~FileReplacement() {
    if (!committed) Discard();
}

void FileReplacement::Create() {
    if (target.empty() || target.back() == '/') {
        error = EINVAL;
        return;
    }
    const std::string prefix = TemporaryPrefix(target);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::string name = prefix + RandomSuffix();
        fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Held until the temporary is renamed or removed: while it is, no save removes it.
            ::flock(fd, LOCK_EX);
            temp = std::move(name);
            RemoveStaleTemporaries(folder, prefix, temp);
            return;
        }
        if (errno != EEXIST) break;
    }
    error = errno;
}

void FileReplacement::Fail() {
    if (error == 0) error = errno ? errno : EIO;
    Discard();
}

void FileReplacement::Discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temp.empty()) ::unlinkat(folder, temp.c_str(), 0);
    temp.clear();
    ReleaseLock();
}

void FileReplacement::ReleaseLock() {
    if (lock >= 0) ::close(lock);
    lock = -1;
}

bool FileReplacement::Write(std::string_view bytes) {
    if (fd < 0 || closed) {
        if (error == 0) error = EBADF;
        return false;
    }
    if (WriteAll(fd, bytes)) return true;
    Fail();
    return false;
}

bool FileReplacement::Close() {
    if (closed) return true;
    if (fd < 0) {
        if (error == 0) error = EBADF;
        return false;
    }
    mode_t bits = mode_t(mode) & 07777;
    struct stat old;
    if (permissions == FilePermissions::KeepExisting) {
        if (::fstatat(folder, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
            bits = old.st_mode & 07777;
        else
            bits &= ~CurrentUmask();
    }
    if (::fsync(fd) != 0 || ::fchmod(fd, bits) != 0) {
        Fail();
        return false;
    }
    int f = fd;
    fd = -1;
    lock = ::fcntl(f, F_DUPFD_CLOEXEC, 0);  // the lock stays with the open file until the rename
    if (::close(f) != 0) {
        Fail();
        return false;
    }
    closed = true;
    return true;
}

bool FileReplacement::Commit() {
    if (committed) return true;
    if (!Close()) return false;
    if (::renameat(folder, temp.c_str(), folder, target.c_str()) != 0) {
        Fail();
        return false;
    }
    committed = true;
    temp.clear();
    ReleaseLock();
    // The rename itself is durable once the folder is.
    int dir = folder == AT_FDCWD ? ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                 : ::dup(folder);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view data, int mode, FilePermissions permissions) {
    FileReplacement file(path, mode, permissions);
    return file.Write(data) && file.Commit();
}

}  // namespace sys
