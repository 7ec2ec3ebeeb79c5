/*
 * Repeats raw read and write calls until a whole buffer or file is through, and makes folder paths
 * from the outermost missing parent inward.
 */
#include "sys/file/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, bool followLinks) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return false;
    char buffer[65536];
    bool good = true;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // The loop ends both on an error and at the end of the file, where read returns 0; only
        // this flag tells the two apart.
        if (n < 0) good = false;
        if (n <= 0) break;
        out.append(buffer, size_t(n));
    }
    ::close(fd);
    if (!good) out.clear();
    return good;
}

namespace {

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool RealizeDirectory(std::string_view path, int mode) {
    std::string folder(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) return false;
    if (IsDirectory(folder)) return true;
    size_t slash = folder.rfind('/');
    // "a/b/c" recurses on "a/b", then on "a", which has no slash. A slash at index 0 means the
    // parent is the root, which is not recursed into.
    if (slash != std::string::npos && slash > 0 && !RealizeDirectory(folder.substr(0, slash), mode)) return false;
    if (::mkdir(folder.c_str(), mode_t(mode)) == 0) return true;
    // Another process may have made the folder since the check above, but a plain file of that
    // name still fails.
    return errno == EEXIST && IsDirectory(folder);
}

}  // namespace sys
