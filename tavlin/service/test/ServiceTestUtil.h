#pragma once
// Helpers of the service-link tests: temporary folders, signed files, packages, and waits on
// file events with generous limits (no sleeps).
#include <fcntl.h>
#include <minizip/zip.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "sys/signature/FileSignature.h"

namespace servicetest {

namespace fs = std::filesystem;

// The private half of the built-in signing key (tests/service_standin/test-signing-key.txt).
inline constexpr char kTestPrivateKey[] = "ea3dfc73dda90acddc6f0668f476363363c72fc6b1d40c9c3763c23bbacb1371";

inline fs::path TempFolder(const char* tag) {
    std::string pattern = std::string("/tmp/") + tag + "-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::path();
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteText(const fs::path& path, const std::string& text, fs::perms mode = fs::perms::owner_all) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    fs::permissions(path, mode);
}

// A signed program: the file and "<file>.sig".
inline void WriteSigned(const fs::path& path, const std::string& content) {
    WriteText(path, content);
    sys::SignFile(path.string(), kTestPrivateKey);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

inline bool WriteZip(const fs::path& path, const Entries& entries) {
    fs::create_directories(path.parent_path());
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    for (const auto& [name, data] : entries) {
        zip_fileinfo info = {};
        if (zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0) != ZIP_OK)
            return false;
        zipWriteInFileInZip(zf, data.data(), unsigned(data.size()));
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK;
}

// Waits for one writer of a FIFO and returns what it wrote; empty after the limit.
inline std::string ReadFifo(const std::string& path, int limitMs) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string out;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, limitMs) > 0) {
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, size_t(n));
    }
    close(fd);
    return out;
}

// Waits until pred() holds, re-testing whenever something in folder changes.
template <class Pred>
bool WaitInFolder(const fs::path& folder, Pred pred, int limitMs = 30000) {
    int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd < 0) return pred();
    inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY | IN_DELETE);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    bool ok = pred();
    while (!ok) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) > 0) {
            char buf[4096];
            while (read(fd, buf, sizeof buf) > 0) {
            }
        }
        ok = pred();
    }
    close(fd);
    return ok;
}

inline int CountLines(const std::string& text, const std::string& prefix) {
    int n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        if (text.compare(pos, prefix.size(), prefix) == 0) ++n;
        pos = end + 1;
    }
    return n;
}

}  // namespace servicetest
