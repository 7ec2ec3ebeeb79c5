/*
 * Opens, re-keys and closes one database file and runs SQL on it through short-lived
 * sqlite3_command objects. All ways of opening end in OpenWithKey, which closes the previous
 * handle first and records path, key and mode after success. Changing the key reopens the file
 * from that record, while rekey also rewrites the file between closing and reopening.
 */
#include "sql/sqlite3_connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include "sql/CodecVfs.h"
#include "sql/FileRewrite.h"
#include "sql/sqlite3_command.h"

namespace sql {
namespace {

// No key bytes means a plain file, which is kept apart from a derived key by an empty optional.
std::optional<FileKey> KeyFor(std::string_view key) {
    if (key.empty()) return std::nullopt;
    return DeriveFileKey(key);
}

// A missing store file is created private before SQLite opens it; an empty file is an empty database.
void CreatePrivate(const std::string& path) {
    // O_EXCL fails if the path exists, so an existing file keeps its mode and content. The result
    // is not reported here: if the file cannot be used, SQLite's open fails next.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace

sqlite3_connection::sqlite3_connection(const std::string& path) { open(path); }
sqlite3_connection::sqlite3_connection(const std::string& path, std::string_view key) { open(path, key); }
sqlite3_connection::~sqlite3_connection() { close(); }

void sqlite3_connection::open(const std::string& path) { OpenWithKey(path, std::nullopt); }
void sqlite3_connection::open(const std::string& path, std::string_view key) { OpenWithKey(path, KeyFor(key)); }

void sqlite3_connection::open_readonly(const std::string& path, std::string_view key) {
    OpenWithKey(path, KeyFor(key), true);
}

// The switches belong to the current handle. Call this after opening and before the first query,
// and again after key or rekey, which open a new handle.
void sqlite3_connection::distrust_schema() {
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
}

void sqlite3_connection::OpenWithKey(const std::string& path, const std::optional<FileKey>& key, bool readOnly) {
    close();
    // An empty name would give SQLite's private temporary database, never the file meant.
    if (path.empty()) throw database_error("unable to open database code:" + std::to_string(SQLITE_CANTOPEN), SQLITE_CANTOPEN);
    if (!readOnly) CreatePrivate(path);
    int rc;
    {
        // Lives in its own block so that the key is pending during sqlite3_open_v2 and no longer.
        codec::PendingKey pending(key);
        int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        rc = sqlite3_open_v2(path.c_str(), &handle, flags, codec::VfsName());
    }
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails, and it must still be closed.
        sqlite3_close(handle);
        handle = nullptr;
        throw database_error("unable to open database code:" + std::to_string(rc), rc);
    }
    filePath = path;
    fileKey = key;
    readOnlyFile = readOnly;
    sqlite3_busy_timeout(handle, busy_timeout_ms);
    // With extended codes off, results are the plain ones, such as SQLITE_IOERR, so comparing
    // code() with them works.
    sqlite3_extended_result_codes(handle, 0);
    // Neither of these reads the file. New files get the page size of the stores written earlier;
    // temporary tables and statement journals never reach the disk in clear.
    executenonquery("PRAGMA page_size=1024");
    executenonquery("PRAGMA temp_store=MEMORY");
}

void sqlite3_connection::key(std::string_view key) {
    if (!handle) throw database_error("database is not open", SQLITE_MISUSE);
    OpenWithKey(filePath, KeyFor(key), readOnlyFile);
}

void sqlite3_connection::rekey(std::string_view key) {
    if (!handle) throw database_error("database is not open", SQLITE_MISUSE);
    std::optional<FileKey> next = KeyFor(key);
    // Plain to plain needs no rewrite.
    if (!fileKey && !next) return;
    // Reading once rolls back a journal left by a crash and proves the current key.
    executeint("SELECT count(*) FROM sqlite_master");
    std::string path = filePath;
    std::optional<FileKey> current = fileKey;
    // SQLite must let go of the file before it is rewritten.
    close();
    std::string error = RewriteDatabaseFile(path, current, next);
    // Reopens with the key that fits the file now: the new one after success, the current one
    // after a failed rewrite. The connection is therefore open again before the error is thrown.
    OpenWithKey(path, error.empty() ? next : current);
    if (!error.empty()) throw database_error(error, SQLITE_IOERR);
}

void sqlite3_connection::close() {
    if (!handle) return;
    // Unlike sqlite3_close, this does not fail while statements are unfinalized: SQLite frees the
    // connection after the last of them is gone.
    sqlite3_close_v2(handle);
    handle = nullptr;
}

void sqlite3_connection::setbusytimeout(int ms) {
    if (!handle) throw database_error("database is not open", SQLITE_MISUSE);
    sqlite3_busy_timeout(handle, ms);
}

// The temporary command lives until the end of the expression, so its statement is finalized
// before the call returns, also on an exception.
void sqlite3_connection::executenonquery(const std::string& sql) { sqlite3_command(*this, sql).executenonquery(); }
int sqlite3_connection::executeint(const std::string& sql) { return sqlite3_command(*this, sql).executeint(); }
std::int64_t sqlite3_connection::executeint64(const std::string& sql) {
    return sqlite3_command(*this, sql).executeint64();
}
std::string sqlite3_connection::executestring(const std::string& sql) {
    return sqlite3_command(*this, sql).executestring();
}

std::int64_t sqlite3_connection::insertid() {
    if (!handle) throw database_error("database is not open", SQLITE_MISUSE);
    return sqlite3_last_insert_rowid(handle);
}

}  // namespace sql
