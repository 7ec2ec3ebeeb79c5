#pragma once
// SQLite is not linked into the programs: the sqlite3_* functions they call are defined in
// SqliteOnDemand.cpp, and the first call on any thread loads "libsqlite3.so.0", once. A start
// that opens no store never loads it (the loader's binding of its 1,600 symbols and its pages).
//
// Without the library every call fails as SQLite reports a failure: SQLITE_ERROR, null handles,
// texts and blobs, 0 for numbers.

namespace sql {

// Loads SQLite now (once); whether it is there.
bool LoadSqlite();

}  // namespace sql
