#include "base/shell/ShellLink.h"

#include <sys/stat.h>

#include "kit/core/Path.h"
#include "sys/desktop/DesktopEntry.h"
#include "sys/desktop/DesktopFolders.h"
#include "sys/log/Logging.h"

namespace qvbase {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

}  // namespace

bool CreateShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments,
                    const std::string& iconPath, int iconIndex) {
    if (!Exists(target)) return false;
    LOG(LS_INFO) << "[ShortCut]" << "path=" << target;
    LOG(LS_INFO) << "[ShortCut]" << "args=" << arguments;
    const bool themeIcon = iconPath.find('/') == std::string::npos;  // a name of the icon theme, or none
    if ((!themeIcon && !kit::FileExists(iconPath)) || iconIndex < 0) return false;
    sys::Launcher launcher;
    launcher.name = kit::GetFileTitle(linkPath);
    launcher.exec = {target};
    if (!arguments.empty()) launcher.exec.push_back(arguments);
    launcher.icon = iconPath;
    if (!sys::WriteLauncher(linkPath, launcher)) {
        LOG_ERR(LS_INFO) << "[ShortCut]" << "Save Failed " << linkPath;
        return false;
    }
    sys::MarkLauncherTrusted(linkPath);
    return true;
}

std::string GetDesktopFolder() { return sys::GetSpecialFolder(sys::SpecialFolder::Desktop); }

std::string GetShortcutTarget(const std::string& linkPath) {
    if (kit::GetFileExt(linkPath) != ".desktop") return {};
    std::optional<std::string> text = sys::ReadDesktopEntryFile(linkPath);
    if (!text) return {};
    std::optional<std::string> exec = sys::DesktopEntryValue(*text, "Exec");
    if (!exec) return {};
    std::optional<std::vector<std::string>> args = sys::SplitExecValue(*exec);
    return args && !args->empty() ? args->front() : std::string();
}

}  // namespace qvbase
