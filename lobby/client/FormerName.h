#pragma once
// What an update leaves to the lobby: launchers and folders that still carry the product's
// former name get the current one, and the former name's autostart entry goes.
#include <string>

namespace lobby {

inline constexpr char kProductName[] = "澜星游戏大厅";
inline constexpr char kFormerProductName[] = "澜星游戏助手";
inline constexpr char kFormerAutorunName[] = "zurodod";

// The user's folders that may hold launchers of the former name.
struct LauncherFolders {
    std::string desktop;       // the XDG desktop folder
    std::string autostart;     // $XDG_CONFIG_HOME/autostart
    std::string applications;  // $XDG_DATA_HOME/applications
};
LauncherFolders UserLauncherFolders();

// In this order: "<former>.desktop" on the desktop and in the autostart folder, the folder
// "<former>" of the applications menu, then inside the (renamed) menu folder "<former>.desktop"
// and "卸载<former>.desktop" — each to the current name. A rename never replaces an existing
// file; failures are ignored. A renamed launcher whose Name is the former name (or the
// uninstaller's) shows the current one.
void RenameFormerLaunchers(const LauncherFolders& folders);

// Removes the user's autostart entry of the former name; errors are ignored.
void RemoveFormerAutorun(const std::string& autostartFolder);

}  // namespace lobby
