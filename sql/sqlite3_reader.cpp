#include "sql/sqlite3_reader.h"

#include <sqlite3.h>

#include "sql/database_error.h"
#include "sql/sqlite3_command.h"

namespace sql {

bool sqlite3_reader::read() {
    if (!cmd) throw database_error("reader is closed", SQLITE_MISUSE);
    onRow = cmd->Step();
    return onRow;
}

void sqlite3_reader::reset() {
    if (!cmd) throw database_error("reader is closed", SQLITE_MISUSE);
    sqlite3_reset(cmd->stmt);
    onRow = false;
}

void sqlite3_reader::CheckColumn(int index) {
    if (!cmd) throw database_error("reader is closed", SQLITE_MISUSE);
    if (!onRow) throw database_error("no row to read", SQLITE_MISUSE);
    if (index < 0 || index >= sqlite3_column_count(cmd->stmt)) throw database_error("index out of range", SQLITE_RANGE);
}

int sqlite3_reader::getint(int index) {
    CheckColumn(index);
    return sqlite3_column_int(cmd->stmt, index);
}

std::int64_t sqlite3_reader::getint64(int index) {
    CheckColumn(index);
    return sqlite3_column_int64(cmd->stmt, index);
}

double sqlite3_reader::getdouble(int index) {
    CheckColumn(index);
    return sqlite3_column_double(cmd->stmt, index);
}

std::string sqlite3_reader::getstring(int index) {
    CheckColumn(index);
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(cmd->stmt, index));
    return text ? std::string(text, size_t(sqlite3_column_bytes(cmd->stmt, index))) : std::string();
}

std::string sqlite3_reader::getblob(int index) {
    CheckColumn(index);
    auto data = static_cast<const char*>(sqlite3_column_blob(cmd->stmt, index));
    return data ? std::string(data, size_t(sqlite3_column_bytes(cmd->stmt, index))) : std::string();
}

bool sqlite3_reader::isnull(int index) {
    CheckColumn(index);
    return sqlite3_column_type(cmd->stmt, index) == SQLITE_NULL;
}

std::string sqlite3_reader::getcolname(int index) {
    CheckColumn(index);
    const char* name = sqlite3_column_name(cmd->stmt, index);
    return name ? name : "";
}

int sqlite3_reader::columncount() {
    if (!cmd) throw database_error("reader is closed", SQLITE_MISUSE);
    return sqlite3_column_count(cmd->stmt);
}

}  // namespace sql
