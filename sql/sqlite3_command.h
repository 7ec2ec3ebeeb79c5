#pragma once
// One prepared statement; values are bound by index from 1, never pasted into the SQL text.

#include <cstdint>
#include <string>
#include <string_view>

#include "sql/sqlite3_reader.h"

struct sqlite3_stmt;

namespace sql {

class sqlite3_connection;

class sqlite3_command {
public:
    sqlite3_command(sqlite3_connection& con, const std::string& sql);
    ~sqlite3_command();
    sqlite3_command(const sqlite3_command&) = delete;
    sqlite3_command& operator=(const sqlite3_command&) = delete;

    void bind(int index);  // NULL
    void bind(int index, int value);
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, const char* text);
    void bind(int index, const std::string& text);
    void bind(int index, const void* blob, int size);
    void bindblob(int index, std::string_view bytes);

    // Steps through the rows; the reader is valid while the command lives.
    sqlite3_reader executereader();
    void executenonquery();
    int executeint();
    std::int64_t executeint64();
    std::string executestring();
    std::string executeblob();

    // Clears the bindings' results so the statement can run again.
    void reset();

private:
    friend class sqlite3_reader;
    void Check(int rc);
    // Steps once; true for a row, false when done.
    bool Step();
    // The first row's first column, after one step; throws when there is no row.
    void StepToFirstRow();

    sqlite3_connection& con;
    sqlite3_stmt* stmt = nullptr;
};

}  // namespace sql
