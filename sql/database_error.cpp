/*
 * Builds the exception from a given text and code, or from what a connection's handle last
 * reported, with SQLITE_MISUSE if none is open.
 */
#include "sql/database_error.h"

#include <sqlite3.h>

#include "sql/sqlite3_connection.h"

namespace sql {

database_error::database_error(const std::string& message, int code)
    : std::runtime_error(message), resultCode(code) {}

database_error::database_error(sqlite3_connection& con)
    : std::runtime_error(con.db() ? sqlite3_errmsg(con.db()) : "database is not open"),
      resultCode(con.db() ? sqlite3_errcode(con.db()) : SQLITE_MISUSE) {}

}  // namespace sql
