#pragma once
// Page snapshots on disk: two folders below a base path, "tlh0/" and "tlh1/", each holding the
// page as "index.html" and an empty marker "____VALID____" written once the page was saved.
// The markers' modification times tell which folder is newer; a save always goes into the
// other one, so a save that fails halfway leaves the newest snapshot intact.
#include <functional>
#include <string>

namespace ctrls::snapshot {

inline constexpr const char* kMarker = "____VALID____";
inline constexpr const char* kPage = "index.html";

// Base path + "tlh0/" or "tlh1/"; a null base counts as empty (the current folder).
std::string Folder(const char* base, int index);

// Empties a folder (path ending with '/'): sub-folders are cleared and removed, plain writable
// files deleted; read-only files, hidden entries (a leading '.'), links and special files
// stay. False when a sub-folder or file could not be removed (the clearing stops there); a
// folder that cannot be listed counts as cleared.
bool ClearDirectory(const std::string& folder);

// Clears the folder, writes the page through save(path of index.html), then the marker.
// False when the page or the marker could not be written.
bool SavePageTo(const std::function<bool(const std::string&)>& save, const std::string& folder,
                const std::string& marker);

// Creates both folders (one level) when the ready state is 3 or 4, and at 4 saves into the
// folder that does not hold the newest valid snapshot.
void Save(const char* base, int readyState, const std::function<bool(const std::string&)>& save);

// The newest valid snapshot's page path, or "" when there is none.
std::string PageToLoad(const char* base);

}  // namespace ctrls::snapshot
