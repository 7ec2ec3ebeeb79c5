#pragma once
// A connection to one database file, plain or page-encrypted.
//
//   sql::sqlite3_connection con(path, key);      // open, then key: one step
//   con.executenonquery("CREATE TABLE IF NOT EXISTS t(a INTEGER)");
//
// Opening creates a missing file (mode 0600). Setting a key never fails and reads nothing: a wrong
// key shows as database_error "file is not a database" at the first statement that reads the file.
// Every connection waits up to busy_timeout_ms for locks held by other processes and keeps its
// temporary data in memory. Errors raise database_error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sql/PageCodec.h"
#include "sql/database_error.h"

struct sqlite3;

namespace sql {

class sqlite3_connection {
public:
    static constexpr int busy_timeout_ms = 5000;

    sqlite3_connection() = default;
    explicit sqlite3_connection(const std::string& path);
    sqlite3_connection(const std::string& path, std::string_view key);
    ~sqlite3_connection();
    sqlite3_connection(const sqlite3_connection&) = delete;
    sqlite3_connection& operator=(const sqlite3_connection&) = delete;

    // Opens read-write, creating the file. "unable to open database code:<rc>" on failure.
    void open(const std::string& path);
    void open(const std::string& path, std::string_view key);
    // Opens an existing file read-only (empty key: plain); never creates one. Files from outside
    // are opened this way.
    void open_readonly(const std::string& path, std::string_view key);
    // For a file from elsewhere, which may be crafted: its schema runs no code of ours
    // (defensive mode, schema not trusted, triggers off).
    void distrust_schema();
    // Uses these key bytes from now on (empty: a plain file). Reopens the file; reads nothing.
    void key(std::string_view key);
    // Re-encrypts the whole file under the new key (empty: decrypts it to a plain file). The file
    // must be readable with the current key and no other connection may use it meanwhile. On
    // failure the file and the current key stay as they were.
    void rekey(std::string_view key);
    void close();
    bool is_open() const { return handle != nullptr; }

    void setbusytimeout(int ms);
    void executenonquery(const std::string& sql);
    int executeint(const std::string& sql);
    std::int64_t executeint64(const std::string& sql);
    std::string executestring(const std::string& sql);
    std::int64_t insertid();

    ::sqlite3* db() const { return handle; }
    const std::string& path() const { return filePath; }

private:
    void OpenWithKey(const std::string& path, const std::optional<FileKey>& key, bool readOnly = false);
    ::sqlite3* handle = nullptr;
    std::string filePath;
    std::optional<FileKey> fileKey;
    bool readOnlyFile = false;
};

}  // namespace sql
