#pragma once
// Replacing a file whole: the new content goes into a temporary file of a unique name beside the
// target, is made durable and is renamed over the target, so readers see the old or the new
// content, never a part. Nothing is left behind when any step fails; what a save killed in the
// middle left is removed by a later save of the same target (see the constructor).

#include <string>
#include <string_view>

namespace sys {

// How the finished file's permission bits are chosen.
enum class FilePermissions {
    KeepExisting,  // a replaced file keeps its bits; a new file gets the mode less the umask
    Exactly,       // the mode as given, whatever the target had (private files)
};

class FileReplacement {
public:
    // Creates the temporary file ("<target>.tmp-" and a random suffix of 10 letters and digits,
    // mode 0600 while written) in the target's folder; a target name too long for that is cut
    // short in the temporary's. The temporary is locked (flock) until it is renamed or removed.
    // Then removes the target's stale temporaries: those of that name pattern, ours, unlocked and
    // unchanged for ten minutes (a writer that was killed; a live one holds its lock).
    explicit FileReplacement(std::string target, int mode = 0666,
                             FilePermissions permissions = FilePermissions::KeepExisting);
    // The same for a target named inside an open folder; no symbolic link is followed there.
    FileReplacement(int folder, std::string name, int mode, FilePermissions permissions);
    // Removes the temporary file unless Commit succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool IsOpen() const { return fd >= 0; }
    // The temporary file (inside the folder for the folder form); empty when none was created.
    const std::string& TemporaryPath() const { return temp; }
    // errno of the first step that failed; 0 while all went well.
    int Error() const { return error; }

    // Appends bytes to the temporary file.
    bool Write(std::string_view bytes);
    // Makes what was written durable and closes the temporary file, which may then be read by
    // path. Commit does it when not done yet.
    bool Close();
    // Puts the temporary file in the target's place. False when any step failed, now or before;
    // the temporary file is then removed and the target untouched.
    bool Commit();

private:
    void Create();
    void Fail();
    void Discard();
    void ReleaseLock();

    int folder;
    std::string target;
    std::string temp;
    int mode;
    FilePermissions permissions;
    int fd = -1;
    int lock = -1;  // the temporary's, open from Close to the rename
    int error = 0;
    bool closed = false;
    bool committed = false;
};

// Replaces the file at path with data through a FileReplacement. False when any step failed;
// the old file is then untouched and no temporary file is left.
bool ReplaceFile(const std::string& path, std::string_view data, int mode = 0666,
                 FilePermissions permissions = FilePermissions::KeepExisting);

}  // namespace sys
