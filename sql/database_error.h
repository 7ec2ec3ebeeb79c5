#pragma once
#include <stdexcept>
#include <string>

namespace sql {

class sqlite3_connection;

// A failed open, key, prepare, bind or step; the one exception of the store layer.
class database_error : public std::runtime_error {
public:
    explicit database_error(const std::string& message, int code = 1);
    // The connection's last error message and code.
    explicit database_error(sqlite3_connection& con);

    // SQLite's result code (SQLITE_NOTADB = 26 for a wrong key or a file that is no database).
    int code() const { return resultCode; }

private:
    int resultCode;
};

inline constexpr int kError = 1;         // SQLite's generic error
inline constexpr int kNotADatabase = 26;

}  // namespace sql
