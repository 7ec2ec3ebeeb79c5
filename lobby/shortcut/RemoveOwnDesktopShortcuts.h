#pragma once
// What the "uninstall" switch removes of the lobby's own launchers.

namespace lobby {

// Deletes every launcher directly in the desktop folder whose program is the running one (the
// setting "run.app", both upper-cased letter by letter), and the user's autostart entry "lobby"
// when it starts that program. Only regular files named "*.desktop" count: links are never
// followed or removed, folders are skipped, and a file that cannot be deleted is left. False
// when the desktop folder cannot be listed.
bool RemoveOwnDesktopShortcuts();

}  // namespace lobby
