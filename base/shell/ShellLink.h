#pragma once
// Desktop shortcuts: ".desktop" launchers in the XDG desktop folder.
#include <string>

namespace qvbase {

// Writes a launcher at linkPath that starts target with arguments as its one argument (none
// when empty), showing the icon file iconPath (an icon theme's name when it holds no "/", none
// when empty). False, writing nothing, when target does not exist, the icon file does not exist
// or iconIndex is negative. A file of that name is replaced
// (a link there is replaced, never followed).
bool CreateShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments,
                    const std::string& iconPath, int iconIndex);
// The user's desktop folder, without a trailing "/".
std::string GetDesktopFolder();
// The program a launcher starts: the first word of its Exec line, unquoted. Empty unless the
// name ends in exactly ".desktop" and names a regular file (a link is not followed) that has one.
std::string GetShortcutTarget(const std::string& linkPath);

}  // namespace qvbase
