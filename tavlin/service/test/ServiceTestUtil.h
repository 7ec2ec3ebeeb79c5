#pragma once
// Helpers of the service-link tests: signed files, packages, and waits on file events with
// generous limits (no sleeps).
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
#include "tests/support/FileText.h"
#include "tests/support/SigningKey.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipFile.h"

namespace servicetest {

namespace fs = std::filesystem;

using testsupport::kTestPrivateKey;
using testsupport::ReadFifo;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteZip;
using Entries = testsupport::ZipEntries;

// The file with text as its content and mode as its permissions.
inline void WriteText(const fs::path& path, const std::string& text, fs::perms mode = fs::perms::owner_all) {
    testsupport::WriteText(path, text);
    fs::permissions(path, mode);
}

// A signed program: the file and "<file>.sig".
inline void WriteSigned(const fs::path& path, const std::string& content) {
    WriteText(path, content);
    sys::SignFile(path.string(), kTestPrivateKey);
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
