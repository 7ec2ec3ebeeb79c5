#pragma once
// A private working folder that leaves nothing behind: made 0700 under a fixed name in a parent
// folder (whatever held that name before is removed first: a run that was killed left it) and
// removed with everything in it when the object goes. Removing never follows a symbolic link:
// a link inside is removed itself, not what it points at.

#include <string>

namespace sys {

class ScratchFolder {
public:
    ScratchFolder(const std::string& parent, const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the folder could not be made; Path is then empty.
    bool IsOpen() const { return !path.empty(); }
    const std::string& Path() const { return path; }

private:
    int parentFd = -1;
    std::string name;
    std::string path;
};

// Removes the entry name of the open folder dirFd: a file or link, or a folder with everything
// in it, without following links. True when nothing of that name is left.
bool RemoveTreeAt(int dirFd, const std::string& name);

}  // namespace sys
