#include "kit/core/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace kit {

namespace {

std::string Z(std::string_view s) { return std::string(s); }

bool StatOf(std::string_view path, struct stat& st) { return !path.empty() && ::stat(Z(path).c_str(), &st) == 0; }

size_t NameStart(std::string_view path) {
    size_t p = path.rfind('/');
    return p == std::string_view::npos ? 0 : p + 1;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(size_t(n));
    }
    return true;
}

// The process umask, read without changing it (umask(2) would race with other threads).
mode_t CurrentUmask() {
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 022;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
        std::fclose(f);
        return mode_t(mask);
    }
    return 022;
}

}  // namespace

String GetFileFolder(std::string_view path) {
    size_t p = path.rfind('/');
    if (p == std::string_view::npos) return String();
    if (p == 0) return String("/");
    return String(path.substr(0, p));
}

String GetFileName(std::string_view path) { return String(path.substr(NameStart(path))); }

String GetFileTitle(std::string_view path) {
    std::string_view name = path.substr(NameStart(path));
    size_t dot = name.rfind('.');
    return String(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

String GetFileExt(std::string_view path) {
    std::string_view name = path.substr(NameStart(path));
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? String() : String(name.substr(dot));
}

String AppendFileName(std::string_view folder, std::string_view name) {
    if (folder.empty()) return String(name);
    if (name.empty()) return String(folder);
    String r(folder);
    bool slash_end = r.back() == '/';
    bool slash_start = name.front() == '/';
    if (slash_end && slash_start) name.remove_prefix(1);
    else if (!slash_end && !slash_start) r.push_back('/');
    r.append(name);
    return r;
}

bool IsFullPath(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool FileExists(std::string_view path) {
    struct stat st;
    return StatOf(path, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st;
    return StatOf(path, st) && S_ISDIR(st.st_mode);
}

int64 GetFileLength(std::string_view path) {
    struct stat st;
    return StatOf(path, st) ? int64(st.st_size) : -1;
}

bool RealizeDirectory(std::string_view path, int mode) {
    if (path.empty()) return false;
    if (DirectoryExists(path)) return true;
    String parent = GetFileFolder(path);
    if (!parent.IsEmpty() && parent != String(path) && !RealizeDirectory(parent, mode)) return false;
    if (::mkdir(Z(path).c_str(), mode_t(mode)) == 0) return true;
    return errno == EEXIST && DirectoryExists(path);
}

bool RealizePath(std::string_view file_path, int mode) {
    String folder = GetFileFolder(file_path);
    return folder.IsEmpty() || RealizeDirectory(folder, mode);
}

bool FileDelete(std::string_view path) { return !path.empty() && ::unlink(Z(path).c_str()) == 0; }

bool FileMove(std::string_view from, std::string_view to) {
    return !from.empty() && !to.empty() && ::rename(Z(from).c_str(), Z(to).c_str()) == 0;
}

String LoadFile(std::string_view path, bool* ok) {
    if (ok) *ok = false;
    if (path.empty()) return String();
    int fd = ::open(Z(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return String();
    String data;
    char buf[65536];
    bool good = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { good = false; break; }
        if (n == 0) break;
        data.append(buf, size_t(n));
    }
    ::close(fd);
    if (!good) return String();
    if (ok) *ok = true;
    return data;
}

bool SaveFile(std::string_view path, std::string_view data, int mode) {
    if (path.empty()) return false;
    std::string target = Z(path);
    std::string temp = target + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    mode_t final_mode;
    if (::stat(target.c_str(), &st) == 0) {
        final_mode = st.st_mode & 07777;
    } else {
        final_mode = mode_t(mode) & ~CurrentUmask();
    }
    bool good = ::fchmod(fd, final_mode) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    good = (::close(fd) == 0) && good;
    if (good && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace kit
