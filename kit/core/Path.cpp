#include "kit/core/Path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "sys/file/FileReplacement.h"
#include "sys/file/WholeFile.h"

namespace kit {

namespace {

std::string Z(std::string_view s) { return std::string(s); }

bool StatOf(std::string_view path, struct stat& st) { return !path.empty() && ::stat(Z(path).c_str(), &st) == 0; }

size_t NameStart(std::string_view path) {
    size_t p = path.rfind('/');
    return p == std::string_view::npos ? 0 : p + 1;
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

bool RealizeDirectory(std::string_view path, int mode) { return sys::RealizeDirectory(path, mode); }

bool RealizePath(std::string_view file_path, int mode) {
    String folder = GetFileFolder(file_path);
    return folder.IsEmpty() || RealizeDirectory(folder, mode);
}

bool FileDelete(std::string_view path) { return !path.empty() && ::unlink(Z(path).c_str()) == 0; }

bool FileMove(std::string_view from, std::string_view to) {
    return !from.empty() && !to.empty() && ::rename(Z(from).c_str(), Z(to).c_str()) == 0;
}

String LoadFile(std::string_view path, bool* ok) {
    std::string data;
    bool read = !path.empty() && sys::ReadWholeFile(Z(path), data);
    if (ok) *ok = read;
    return String(std::move(data));
}

bool SaveFile(std::string_view path, std::string_view data, int mode) {
    return !path.empty() && sys::ReplaceFile(Z(path), data, mode);
}

}  // namespace kit
