#pragma once
// Programs started with the desktop session: XDG autostart entries "<name>.desktop" in the
// user's folder ($XDG_CONFIG_HOME/autostart) and the system's (first of $XDG_CONFIG_DIRS,
// /etc/xdg by default, + "/autostart").
#include <string>
#include <string_view>
#include <vector>

namespace sys {

std::string UserAutostartFolder();
std::string SystemAutostartFolder();

// The entry's file in a folder; empty when the name could leave the folder.
std::string AutostartEntryPath(const std::string& folder, std::string_view name);

// True when the entry exists and has a non-empty Exec line and is neither hidden nor
// switched off.
bool IsAutostartEntryActive(const std::string& path);
// The Exec value of an entry as stored (unescaped); empty when missing.
std::string ReadAutostartExec(const std::string& path);

// Writes the entry (creating the folder) with the given arguments as its Exec line.
bool WriteAutostartEntry(const std::string& folder, std::string_view name, const std::vector<std::string>& args);

// One argument of an Exec line, quoted as the desktop-entry rules ask, value escapes included.
std::string QuoteExecArgument(std::string_view arg, bool alwaysQuote);

}  // namespace sys
