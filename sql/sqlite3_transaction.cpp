#include "sql/sqlite3_transaction.h"

#include "sql/sqlite3_connection.h"

namespace sql {

sqlite3_transaction::sqlite3_transaction(sqlite3_connection& con, bool start) : con(con) {
    if (start) begin();
}

sqlite3_transaction::~sqlite3_transaction() {
    if (!intrans) return;
    try {
        rollback();
    } catch (const database_error&) {
        // Nothing more to do: SQLite rolls an unfinished transaction back when the connection closes.
    }
}

// Immediate: the write lock is taken (waiting out other processes) before anything is read, so a
// read-then-write transaction never meets a lock it cannot wait for.
void sqlite3_transaction::begin() {
    con.executenonquery("begin immediate;");
    intrans = true;
}

void sqlite3_transaction::commit() {
    con.executenonquery("commit;");
    intrans = false;
}

void sqlite3_transaction::rollback() {
    intrans = false;
    con.executenonquery("rollback;");
}

}  // namespace sql
