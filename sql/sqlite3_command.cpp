/*
 * Compiles one SQL statement, binds values to it and runs it, turning SQLite's result codes into
 * database_error. Each bind and each execute call starts from a reset statement, and Step advances
 * it row by row. Errors take their text from the connection, so they are built before any clean-up
 * call.
 */
#include "sql/sqlite3_command.h"

#include <sqlite3.h>

#include "sql/sqlite3_connection.h"

namespace sql {

sqlite3_command::sqlite3_command(sqlite3_connection& con, const std::string& sql) : con(con) {
    if (!con.db()) throw database_error("database is not open", SQLITE_MISUSE);
    if (sqlite3_prepare_v2(con.db(), sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        // Copies the message and code first, because later SQLite calls on the connection may
        // replace them.
        database_error error(con);
        sqlite3_finalize(stmt);
        throw error;
    }
    // Text that holds only blanks or comments prepares with SQLITE_OK but yields no statement.
    if (!stmt) throw database_error("statement is empty", SQLITE_MISUSE);
}

sqlite3_command::~sqlite3_command() { sqlite3_finalize(stmt); }

// Binding follows a reset, so a command can be bound and run again and again.
void sqlite3_command::Check(int rc) {
    if (rc != SQLITE_OK) throw database_error(con);
}

void sqlite3_command::bind(int index) {
    // SQLite refuses to bind while a statement is part-way through its rows. A reset ends that run
    // but keeps the values bound to other indexes.
    sqlite3_reset(stmt);
    Check(sqlite3_bind_null(stmt, index));
}
void sqlite3_command::bind(int index, int value) {
    sqlite3_reset(stmt);
    Check(sqlite3_bind_int(stmt, index, value));
}
void sqlite3_command::bind(int index, std::int64_t value) {
    sqlite3_reset(stmt);
    Check(sqlite3_bind_int64(stmt, index, value));
}
void sqlite3_command::bind(int index, double value) {
    sqlite3_reset(stmt);
    Check(sqlite3_bind_double(stmt, index, value));
}
void sqlite3_command::bind(int index, const char* text) {
    sqlite3_reset(stmt);
    // -1 reads up to the terminating zero; SQLITE_TRANSIENT makes SQLite copy the text, so the
    // caller may free it at once.
    Check(sqlite3_bind_text(stmt, index, text, -1, SQLITE_TRANSIENT));
}
void sqlite3_command::bind(int index, const std::string& text) {
    sqlite3_reset(stmt);
    Check(sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
}
void sqlite3_command::bind(int index, const void* blob, int size) {
    sqlite3_reset(stmt);
    // A null pointer would bind NULL; a non-null one with size 0 binds an empty blob instead, as
    // for an empty string_view.
    Check(sqlite3_bind_blob(stmt, index, blob ? blob : "", size, SQLITE_TRANSIENT));
}
void sqlite3_command::bindblob(int index, std::string_view bytes) { bind(index, bytes.data(), int(bytes.size())); }

bool sqlite3_command::Step() {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    database_error error(con);
    sqlite3_reset(stmt);
    throw error;
}

void sqlite3_command::reset() { sqlite3_reset(stmt); }

sqlite3_reader sqlite3_command::executereader() {
    sqlite3_reset(stmt);
    return sqlite3_reader(this);
}

void sqlite3_command::executenonquery() {
    sqlite3_reset(stmt);
    // Rows are discarded, but stepping goes on until the statement is done.
    while (Step()) {}
}

void sqlite3_command::StepToFirstRow() {
    sqlite3_reset(stmt);
    // On success the statement stays on its row, so the caller can read the column.
    if (!Step()) throw database_error("nothing to read", SQLITE_DONE);
}

int sqlite3_command::executeint() {
    StepToFirstRow();
    return sqlite3_column_int(stmt, 0);
}

std::int64_t sqlite3_command::executeint64() {
    StepToFirstRow();
    return sqlite3_column_int64(stmt, 0);
}

std::string sqlite3_command::executestring() {
    sqlite3_reader reader(this);
    if (!reader.read()) throw database_error("nothing to read", SQLITE_DONE);
    return reader.getstring(0);
}

std::string sqlite3_command::executeblob() {
    sqlite3_reader reader(this);
    if (!reader.read()) throw database_error("nothing to read", SQLITE_DONE);
    return reader.getblob(0);
}

}  // namespace sql
