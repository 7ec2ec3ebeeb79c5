#pragma once
// The SQLite VFS that keeps database files and their rollback journals page-encrypted.
//
// It wraps the platform's default VFS. The key of a main database file is handed over by the
// opening thread right before sqlite3_open_v2 (PendingKey), because SQLite reads the header while
// opening; a rollback journal takes the key of its database. Files opened without a key pass
// through unchanged. Temporary files and statement journals are not encrypted (connections keep
// them in memory).

#include <optional>

#include "sql/PageCodec.h"

namespace sql::codec {

// The VFS name to pass to sqlite3_open_v2; registers the VFS on first use.
const char* VfsName();

// Sets the key for main-database opens on this thread while alive (nullopt: a plain file).
class PendingKey {
public:
    explicit PendingKey(const std::optional<FileKey>& key);
    ~PendingKey();
    PendingKey(const PendingKey&) = delete;
    PendingKey& operator=(const PendingKey&) = delete;
};

}  // namespace sql::codec
