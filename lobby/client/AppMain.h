#pragma once
// The program's spine: the entry, the ordered preparation of the process, the client and its
// event loop, and the ordered teardown.
#include <cstdint>
#include <string>

#include "lobby/sitemap/SiteMap.h"

namespace lobby {

// The tick count taken as the very first step of AppMain.
extern std::uint32_t appStartTick;

// The program entry after the arguments were stored (kit::SetCommandLine): runs AppMain,
// closes what is still open and answers the exit code.
int WinMain();
// Start-up, the event loop, shutdown.
int AppMain();

// Linux counts as such: true.
bool IsVistaOrLater();

// Names start-up uses.
inline constexpr char kLogFileName[] = "lobby.log";
inline constexpr char kConfigFileName[] = "lobby.conf";
// How long the shutdown waits for requests still running (the "logout" report).
inline constexpr int kShutdownDrainMs = 2000;

// The network cache folder: "main.cache-folder" as it stands, else the user-data folder joined
// with "lobby_cache" and ending with a separator.
std::string CacheFolderFromSettings();
// "main.cache-size", 10 MiB when absent or not a number.
int CacheSizeFromSettings();
// Starts the network keeper with the cache the settings name; requests to the site's domains
// carry the site's Referer.
void StartNetwork(const SiteMap& sites);
// The major and minor number of a kernel release text, digits joined ("6.1.0-18" → "61");
// empty when the text does not start that way.
std::string SystemVersionText(const std::string& release);

}  // namespace lobby
