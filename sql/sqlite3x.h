#pragma once
// The database wrapper in one include.
#include "sql/database_error.h"
#include "sql/sqlite3_command.h"
#include "sql/sqlite3_connection.h"
#include "sql/sqlite3_reader.h"
#include "sql/sqlite3_transaction.h"
