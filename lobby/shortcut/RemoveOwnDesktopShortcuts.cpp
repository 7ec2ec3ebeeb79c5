/*
 * Goes through the desktop folder once and unlinks each regular file whose launcher target equals
 * the configured program, then puts the user's autostart entry to the same test. Failed deletions
 * are not reported; only an unreadable desktop folder gives false, and then autostart is not
 * touched either.
 */
#include "lobby/shortcut/RemoveOwnDesktopShortcuts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/shell/ShellLink.h"
#include "sys/desktop/Autostart.h"

namespace lobby {
namespace {

constexpr char kAutostartName[] = "lobby";

std::string Upper(std::string text) {
    // The cast matters for UTF-8 paths, whose bytes can be negative as char, which toupper does
    // not allow.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool StartsOwnProgram(const std::string& path, const std::string& ownUpper) {
    std::string target = qvbase::GetShortcutTarget(path);
    // Without the test for empty, an unset program setting would match every file that has no
    // target.
    return !target.empty() && Upper(target) == ownUpper;
}

bool IsRegularFileIn(int folder, const char* name) {
    struct stat st;
    return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool RemoveOwnDesktopShortcuts() {
    const std::string desktop = qvbase::GetDesktopFolder();
    DIR* dir = ::opendir(desktop.c_str());
    if (!dir) return false;
    const std::string own = Upper(qvbase::Config::Instance().Read(qvbase::kRunApp));
    const int folder = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsRegularFileIn(folder, entry->d_name)) continue;
        if (StartsOwnProgram(desktop + "/" + entry->d_name, own)) ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
    const std::string autostart = sys::AutostartEntryPath(sys::UserAutostartFolder(), kAutostartName);
    struct stat st;
    if (::lstat(autostart.c_str(), &st) == 0 && S_ISREG(st.st_mode) && StartsOwnProgram(autostart, own))
        ::unlink(autostart.c_str());
    return true;
}

}  // namespace lobby
