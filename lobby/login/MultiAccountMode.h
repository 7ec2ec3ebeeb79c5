#pragma once
// Whether the user works in multi-account mode: the key "main.multiaccount" of "lobbyma.conf"
// in the lobby's folder of the user's application data, read and written through a settings
// object of its own (never the process-wide one).
#include <string>

namespace lobby {

// "<application data>/lobby/lobbyma.conf"; empty when the folder is unknown.
std::string MultiAccountFilePath();
// The stored choice; false when the file or the key is missing.
bool IsMultiAccountMode();
// Whether the key exists at all (the user has chosen once).
bool HasMultiAccountChoice();
// Stores the choice; other keys of the file stay.
void SaveMultiAccountMode(bool on);

}  // namespace lobby
