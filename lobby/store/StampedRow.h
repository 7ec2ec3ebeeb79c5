#pragma once
// Tables of (key TEXT PRIMARY KEY, idx INTEGER) where idx is when the key was last used.

#include <cstdint>
#include <string>

namespace sql {
class sqlite3_connection;
}

namespace lobby {

struct StampedTable {
    const char* select;  // binds the key
    const char* update;  // binds the time, then the key
    const char* insert;  // binds the key, then the time
};

// Sets the key's time: its row is updated when it has one, else inserted. Raises
// sql::database_error like the statements it runs.
void StampRow(sql::sqlite3_connection& con, const StampedTable& table, const std::string& key, std::int64_t time);

}  // namespace lobby
