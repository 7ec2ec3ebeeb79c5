#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "kit/native/WindowMessage.h"

namespace kit {

namespace {

// A folder that exists, is no link, belongs to us and is closed to everyone else.
bool IsPrivateFolder(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

bool MakePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolder(path);
}

std::string ResolveFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        std::string dir = std::string(runtime) + "/lobby-msg";
        if (MakePrivateFolder(dir)) return dir;
    }
    std::string base = "/tmp/lobby-" + std::to_string(getuid());
    if (!MakePrivateFolder(base)) return {};
    std::string dir = base + "/msg";
    return MakePrivateFolder(dir) ? dir : std::string();
}

}  // namespace

std::string MessageFolder() {
    // Resolved again each time: a test may point XDG_RUNTIME_DIR elsewhere.
    return ResolveFolder();
}

}  // namespace kit
