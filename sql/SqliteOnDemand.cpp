/*
 * Defines the sqlite3_* functions itself and passes each call on to the real library through a
 * table of function pointers. A call asks Sqlite() for the table, which loads the library on first
 * use, and then either calls through the pointer or returns a fixed failure value. One macro list
 * produces both the table's fields and their lookup, while the forwarders are written out by hand.
 * The open, prepare and configuration calls do a little more than forward, because of their output
 * handles and variable arguments.
 */
#include "sql/SqliteOnDemand.h"

#include <sqlite3.h>

#include "sys/process/LibraryOnDemand.h"

#include <cstdarg>

namespace {

// F is itself a macro, expanded once for each name. A function added here gets its pointer and its
// lookup together, but callers reach it only once a forwarder is defined below as well.
#define SQLITE_FUNCTIONS(F)                                                                              \
    F(sqlite3_bind_blob) F(sqlite3_bind_double) F(sqlite3_bind_int) F(sqlite3_bind_int64)               \
    F(sqlite3_bind_null) F(sqlite3_bind_text) F(sqlite3_busy_timeout) F(sqlite3_close)                  \
    F(sqlite3_close_v2) F(sqlite3_column_blob) F(sqlite3_column_bytes) F(sqlite3_column_count)          \
    F(sqlite3_column_double) F(sqlite3_column_int) F(sqlite3_column_int64) F(sqlite3_column_name)       \
    F(sqlite3_column_text) F(sqlite3_column_type) F(sqlite3_db_config) F(sqlite3_errcode)               \
    F(sqlite3_errmsg) F(sqlite3_extended_result_codes) F(sqlite3_filename_database) F(sqlite3_finalize) \
    F(sqlite3_initialize) F(sqlite3_last_insert_rowid) F(sqlite3_open_v2) F(sqlite3_prepare_v2)         \
    F(sqlite3_reset) F(sqlite3_step) F(sqlite3_vfs_find) F(sqlite3_vfs_register)

// Each pointer carries the name of its function, which lets SQLITE_FORWARD test and call it from
// one macro argument.
struct Api {
    SQLITE_FUNCTIONS(SYS_ON_DEMAND_POINTER)
};

// The result starts as true, and the resolve macro then expands once for each listed name.
bool Resolve(void* library, Api& api) {
    bool complete = true;
    SQLITE_FUNCTIONS(SYS_ON_DEMAND_RESOLVE)
    return complete;
}

// Forwarders come here on every call, so whichever runs first triggers the load and no separate
// start-up step is needed.
const Api& Sqlite() { return sys::LoadOnDemand<Api>("libsqlite3.so.0", Resolve); }

}  // namespace

namespace sql {
// Asking for the table is what loads the library; the pointer of sqlite3_open_v2 then stands for
// the whole table.
bool LoadSqlite() { return Sqlite().sqlite3_open_v2 != nullptr; }
}  // namespace sql

// Each function answers as SQLite does when it fails, unless the library is loaded.
#define SQLITE_FORWARD(name, failure, ...) return Sqlite().name ? Sqlite().name(__VA_ARGS__) : failure

extern "C" {

// The macro turns this body into one return: the library's result if the pointer is set, else
// SQLITE_ERROR. The forwarders below work the same way and differ in their failure value.
int sqlite3_bind_blob(sqlite3_stmt* s, int i, const void* data, int n, void (*free)(void*)) {
    SQLITE_FORWARD(sqlite3_bind_blob, SQLITE_ERROR, s, i, data, n, free);
}
int sqlite3_bind_double(sqlite3_stmt* s, int i, double v) { SQLITE_FORWARD(sqlite3_bind_double, SQLITE_ERROR, s, i, v); }
int sqlite3_bind_int(sqlite3_stmt* s, int i, int v) { SQLITE_FORWARD(sqlite3_bind_int, SQLITE_ERROR, s, i, v); }
int sqlite3_bind_int64(sqlite3_stmt* s, int i, sqlite3_int64 v) { SQLITE_FORWARD(sqlite3_bind_int64, SQLITE_ERROR, s, i, v); }
int sqlite3_bind_null(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_bind_null, SQLITE_ERROR, s, i); }
int sqlite3_bind_text(sqlite3_stmt* s, int i, const char* text, int n, void (*free)(void*)) {
    SQLITE_FORWARD(sqlite3_bind_text, SQLITE_ERROR, s, i, text, n, free);
}
int sqlite3_busy_timeout(sqlite3* db, int ms) { SQLITE_FORWARD(sqlite3_busy_timeout, SQLITE_ERROR, db, ms); }
int sqlite3_close(sqlite3* db) { SQLITE_FORWARD(sqlite3_close, SQLITE_ERROR, db); }
int sqlite3_close_v2(sqlite3* db) { SQLITE_FORWARD(sqlite3_close_v2, SQLITE_ERROR, db); }
const void* sqlite3_column_blob(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_column_blob, nullptr, s, i); }
// Goes with the null that sqlite3_column_blob gives without the library: pointer and length
// together read as an empty value.
int sqlite3_column_bytes(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_column_bytes, 0, s, i); }
int sqlite3_column_count(sqlite3_stmt* s) { SQLITE_FORWARD(sqlite3_column_count, 0, s); }
double sqlite3_column_double(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_column_double, 0.0, s, i); }
int sqlite3_column_int(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_column_int, 0, s, i); }
sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_column_int64, 0, s, i); }
const char* sqlite3_column_name(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_column_name, nullptr, s, i); }
const unsigned char* sqlite3_column_text(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_column_text, nullptr, s, i); }
// SQLITE_ERROR would not do here: its value 1 is also SQLITE_INTEGER, so a caller would take the
// failure for an integer column.
int sqlite3_column_type(sqlite3_stmt* s, int i) { SQLITE_FORWARD(sqlite3_column_type, SQLITE_NULL, s, i); }
int sqlite3_errcode(sqlite3* db) { SQLITE_FORWARD(sqlite3_errcode, SQLITE_ERROR, db); }
// A literal rather than null, because callers build strings straight from the result, as
// database_error does.
const char* sqlite3_errmsg(sqlite3* db) { SQLITE_FORWARD(sqlite3_errmsg, "SQLite could not be loaded", db); }
int sqlite3_extended_result_codes(sqlite3* db, int on) { SQLITE_FORWARD(sqlite3_extended_result_codes, SQLITE_ERROR, db, on); }
const char* sqlite3_filename_database(sqlite3_filename name) { SQLITE_FORWARD(sqlite3_filename_database, nullptr, name); }
// Without the library no statement can have been prepared, so the handle can only be null, and
// SQLite answers SQLITE_OK for finalizing null.
int sqlite3_finalize(sqlite3_stmt* s) { SQLITE_FORWARD(sqlite3_finalize, SQLITE_OK, s); }
int sqlite3_initialize() { SQLITE_FORWARD(sqlite3_initialize, SQLITE_ERROR); }
sqlite3_int64 sqlite3_last_insert_rowid(sqlite3* db) { SQLITE_FORWARD(sqlite3_last_insert_rowid, 0, db); }
int sqlite3_prepare_v2(sqlite3* db, const char* sql, int n, sqlite3_stmt** s, const char** tail) {
    // Cleared before forwarding, so the caller's handle is null even if the library is absent;
    // sqlite3_command finalizes it after a failed prepare.
    if (s) *s = nullptr;
    SQLITE_FORWARD(sqlite3_prepare_v2, SQLITE_ERROR, db, sql, n, s, tail);
}
int sqlite3_reset(sqlite3_stmt* s) { SQLITE_FORWARD(sqlite3_reset, SQLITE_ERROR, s); }
int sqlite3_step(sqlite3_stmt* s) { SQLITE_FORWARD(sqlite3_step, SQLITE_ERROR, s); }
sqlite3_vfs* sqlite3_vfs_find(const char* name) { SQLITE_FORWARD(sqlite3_vfs_find, nullptr, name); }
int sqlite3_vfs_register(sqlite3_vfs* vfs, int makeDefault) { SQLITE_FORWARD(sqlite3_vfs_register, SQLITE_ERROR, vfs, makeDefault); }

int sqlite3_open_v2(const char* name, sqlite3** db, int flags, const char* vfs) {
    // As for prepare: sqlite3_connection closes the handle after a failed open, so it must never
    // be left unset.
    if (db) *db = nullptr;
    SQLITE_FORWARD(sqlite3_open_v2, SQLITE_ERROR, name, db, flags, vfs);
}

// The option's arguments as SQLite reads them: a name, a lookaside buffer, else a switch and
// where to write its state.
int sqlite3_db_config(sqlite3* db, int op, ...) {
    // Variable arguments cannot be passed on as they are, so this function replaces SQLITE_FORWARD
    // with its own check and unpacks them by option.
    if (!Sqlite().sqlite3_db_config) return SQLITE_ERROR;
    va_list args;
    va_start(args, op);
    int result;
    if (op == SQLITE_DBCONFIG_MAINDBNAME) {
        // SQLite keeps this pointer instead of copying the name, so the caller's string must
        // outlive the connection.
        result = Sqlite().sqlite3_db_config(db, op, va_arg(args, const char*));
    } else if (op == SQLITE_DBCONFIG_LOOKASIDE) {
        // Each argument is read in a statement of its own, since C++ does not fix the order in
        // which a call's arguments are evaluated and va_arg must follow the order they were passed
        // in.
        void* buffer = va_arg(args, void*);
        int size = va_arg(args, int);
        int count = va_arg(args, int);
        result = Sqlite().sqlite3_db_config(db, op, buffer, size, count);
    } else {
        // Callers pass both arguments for these options, with a null state pointer if they do not
        // want the resulting setting.
        int on = va_arg(args, int);
        int* state = va_arg(args, int*);
        result = Sqlite().sqlite3_db_config(db, op, on, state);
    }
    // The branches store their result instead of returning it, so that va_end runs on each path
    // after va_start.
    va_end(args);
    return result;
}

}  // extern "C"

#undef SQLITE_FORWARD
