#pragma once
// Extraction of zip archives into a folder. Entries go only below the folder: names that are
// absolute, carry a drive or climb with ".." are refused, and no link in the folder is ever
// followed (every file is written under a fresh name and renamed into place). Folders are
// not created: an entry in a sub-folder that does not exist stops the extraction.
#include <cstdint>
#include <string>
#include <string_view>

namespace sys {

struct UnzipLimits {
    std::uint64_t maxEntryBytes = 64ull << 20;
    std::uint64_t maxTotalBytes = 256ull << 20;
    int maxEntries = 1000;
};

// False when the folder is missing or not writable, the archive cannot be opened or is empty,
// an entry is refused or exceeds a limit, or any entry cannot be read whole (its partial file
// is removed). Entries extracted before a failure stay. New files are 0600.
bool UnzipToFolder(const std::string& zipPath, const std::string& folder, const UnzipLimits& limits = {});

// The check applied to each stored name ("\" counts as a separator too).
bool IsSafeEntryName(std::string_view name);

}  // namespace sys
