#include "lobby/client/FormerName.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "sys/desktop/Autostart.h"
#include "sys/desktop/DesktopFolders.h"
#include "sys/file/FileReplacement.h"
#include "sys/file/WholeFile.h"

namespace lobby {
namespace {

const std::string kFormer = kFormerProductName;
const std::string kCurrent = kProductName;
const std::string kUninstall = "卸载";

// Renames unless the target exists; true when renamed.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// The launcher's "Name=<former>" line becomes "Name=<current>"; other names stay.
void RenameShownName(const std::string& path, const std::string& former, const std::string& current) {
    std::string text;
    if (!sys::ReadWholeFile(path, text, false)) return;
    const std::string line = "Name=" + former + "\n";
    std::size_t at = text.rfind(line, 0) == 0 ? 0 : text.find("\n" + line);
    if (at == std::string::npos) return;
    if (at != 0) ++at;
    text.replace(at, line.size(), "Name=" + current + "\n");
    sys::ReplaceFile(path, text);
}

void RenameLauncher(const std::string& folder, const std::string& former, const std::string& current) {
    if (folder.empty()) return;
    std::string to = folder + "/" + current + ".desktop";
    if (RenameNoReplace(folder + "/" + former + ".desktop", to)) RenameShownName(to, former, current);
}

}  // namespace

LauncherFolders UserLauncherFolders() {
    LauncherFolders folders;
    folders.desktop = sys::GetSpecialFolder(sys::SpecialFolder::Desktop);
    folders.autostart = sys::UserAutostartFolder();
    std::string data = sys::GetSpecialFolder(sys::SpecialFolder::UserData);
    if (!data.empty()) folders.applications = data + "/applications";
    return folders;
}

void RenameFormerLaunchers(const LauncherFolders& folders) {
    RenameLauncher(folders.desktop, kFormer, kCurrent);
    RenameLauncher(folders.autostart, kFormer, kCurrent);
    if (folders.applications.empty()) return;
    const std::string menu = folders.applications + "/" + kCurrent;
    RenameNoReplace(folders.applications + "/" + kFormer, menu);
    RenameLauncher(menu, kFormer, kCurrent);
    RenameLauncher(menu, kUninstall + kFormer, kUninstall + kCurrent);
}

void RemoveFormerAutorun(const std::string& autostartFolder) {
    std::string path = sys::AutostartEntryPath(autostartFolder, kFormerAutorunName);
    if (!path.empty()) unlink(path.c_str());
}

}  // namespace lobby
