#include "sys/zip/Unzip.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "sys/file/FileReplacement.h"

namespace sys {

namespace {

constexpr size_t kMaxNameBytes = 259;
constexpr size_t kBlockBytes = 1024;

std::vector<std::string> Components(std::string_view name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '/' || c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        Reset();
        fd = o.fd;
        o.fd = -1;
        return *this;
    }
    void Reset() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }

private:
    int fd;
};

// Writes the current entry to folder/name: into a fresh file beside the target, renamed over it
// once whole. Intermediate folders must exist and be real folders, not links.
bool ExtractEntry(unzFile zip, int rootFd, const std::vector<std::string>& parts, std::uint64_t limit,
                  std::uint64_t& total, const UnzipLimits& limits) {
    Fd dir(dup(rootFd));
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        dir = Fd(openat(dir.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!dir) return false;
    }
    FileReplacement out(dir.get(), parts.back(), 0600, FilePermissions::Exactly);
    if (!out.IsOpen() || unzOpenCurrentFile(zip) != UNZ_OK) return false;
    bool ok = true;
    std::uint64_t written = 0;
    char block[kBlockBytes];
    for (;;) {
        int n = unzReadCurrentFile(zip, block, sizeof block);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        written += std::uint64_t(n);
        total += std::uint64_t(n);
        if (written > limit || total > limits.maxTotalBytes || !out.Write(std::string_view(block, size_t(n)))) {
            ok = false;
            break;
        }
    }
    // The CRC is checked when the entry is closed after a complete read.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    return ok && out.Commit();
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.find(':') != std::string_view::npos) return false;  // a drive or a stream name
    auto parts = Components(name);
    for (const auto& p : parts)
        if (p == "..") return false;
    return !parts.back().empty() && parts.back() != ".";  // a folder entry names no file
}

bool UnzipToFolder(const std::string& zipPath, const std::string& folder, const UnzipLimits& limits) {
    Fd root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root || faccessat(root.get(), ".", W_OK, 0) != 0) return false;
    unzFile zip = unzOpen64(zipPath.c_str());
    if (!zip) return false;
    bool ok = unzGoToFirstFile(zip) == UNZ_OK;
    std::uint64_t total = 0;
    for (int count = 1; ok; ++count) {
        unz_file_info64 info;
        char name[kMaxNameBytes + 2] = {};
        if (count > limits.maxEntries ||
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename > kMaxNameBytes || !IsSafeEntryName(name) ||
            info.uncompressed_size > limits.maxEntryBytes) {
            ok = false;
            break;
        }
        std::vector<std::string> parts;
        for (auto& p : Components(name))
            if (!p.empty() && p != ".") parts.push_back(p);
        ok = ExtractEntry(zip, root.get(), parts, info.uncompressed_size, total, limits);
        if (!ok) break;
        int next = unzGoToNextFile(zip);
        if (next == UNZ_END_OF_LIST_OF_FILE) break;
        ok = next == UNZ_OK;
    }
    unzClose(zip);
    return ok;
}

}  // namespace sys
