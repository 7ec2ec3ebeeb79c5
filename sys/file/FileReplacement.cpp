#include "sys/file/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

#include "sys/file/WholeFile.h"

namespace sys {
namespace {

constexpr int kCreateAttempts = 64;

std::string RandomSuffix() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uint64_t bits = random();
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (int i = 0; i < 10; ++i, bits /= 36) s += digits[bits % 36];
    return s;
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
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::string name = target + ".tmp-" + RandomSuffix();
        fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            temp = std::move(name);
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
