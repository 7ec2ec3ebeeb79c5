#include "sys/file/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace sys {

namespace {

// The names in an open folder, "." and ".." left out. Takes dirFd over (closes it).
std::vector<std::string> NamesIn(int dirFd) {
    std::vector<std::string> names;
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return names;
    }
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(std::move(n));
    }
    closedir(dir);
    return names;
}

}  // namespace

bool RemoveTreeAt(int dirFd, const std::string& name) {
    if (unlinkat(dirFd, name.c_str(), 0) == 0 || errno == ENOENT) return true;
    if (errno != EISDIR && errno != EPERM) return false;
    int sub = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) return false;
    int listed = dup(sub);
    if (listed < 0) {
        close(sub);
        return false;
    }
    for (const std::string& inner : NamesIn(listed)) RemoveTreeAt(sub, inner);
    close(sub);
    return unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

ScratchFolder::ScratchFolder(const std::string& parent, const std::string& folderName) : name(folderName) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return;
    parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) return;
    if (!RemoveTreeAt(parentFd, name) || mkdirat(parentFd, name.c_str(), 0700) != 0) return;
    path = parent + "/" + name;
}

ScratchFolder::~ScratchFolder() {
    if (parentFd < 0) return;
    if (!path.empty()) RemoveTreeAt(parentFd, name);
    close(parentFd);
}

}  // namespace sys
