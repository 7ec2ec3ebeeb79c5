/*
 * Checks that SQLite enters the process only on demand and that calls made through the forwarders
 * reach it unchanged. The first test compares the process's memory map from before main with the
 * one after an explicit load. The second creates a database in a temporary directory, writes one
 * row with each kind of value and reads it back.
 */
#include "sql/SqliteOnDemand.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// Linux lists each mapped file with its path here, so a part of the name is enough and versioned
// names match too. If the map cannot be opened, the answer is false.
bool SqliteMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libsqlite3.so") != std::string::npos) return true;
    return false;
}

// Taken before main: the program starts without the library.
const bool mappedAtStart = SqliteMapped();

TEST(SqliteOnDemand, TheFirstCallLoadsTheLibrary) {
    // Uses the value saved before main, since another test in this process may already have loaded
    // the library.
    EXPECT_FALSE(mappedAtStart);
    ASSERT_TRUE(sql::LoadSqlite());
    EXPECT_TRUE(SqliteMapped());
}

// Each kind of bound value and column, the variadic configuration call and the error paths
// reach the loaded library as SQLite reads them.
TEST(SqliteOnDemand, ValuesOfEveryKindRoundTrip) {
    testsupport::TempDir dir{"sql-ondemand"};
    const std::string path = (dir.path / "t.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    // Neither 0 nor 1, so a 0 afterwards proves that SQLite wrote through the pointer.
    int state = -1;
    EXPECT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &state), SQLITE_OK);
    EXPECT_EQ(state, 0);
    // Renames the schema "main"; the SELECT below reads first.t and so depends on it.
    EXPECT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_MAINDBNAME, "first"), SQLITE_OK);

    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "CREATE TABLE t(i, b, d, x, n, s)", -1, &s, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    EXPECT_EQ(sqlite3_finalize(s), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?, ?, ?, ?, ?, ?)", -1, &s, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_bind_int(s, 1, 7), SQLITE_OK);
    // Does not fit in 32 bits, so a value cut to int would show.
    EXPECT_EQ(sqlite3_bind_int64(s, 2, 1LL << 40), SQLITE_OK);
    EXPECT_EQ(sqlite3_bind_double(s, 3, 2.5), SQLITE_OK);
    // The leading zero byte shows that the given length counts, not a terminator.
    EXPECT_EQ(sqlite3_bind_blob(s, 4, "\0\1\2", 3, SQLITE_TRANSIENT), SQLITE_OK);
    EXPECT_EQ(sqlite3_bind_null(s, 5), SQLITE_OK);
    EXPECT_EQ(sqlite3_bind_text(s, 6, "文字", -1, SQLITE_TRANSIENT), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    EXPECT_EQ(sqlite3_last_insert_rowid(db), 1);
    EXPECT_EQ(sqlite3_reset(s), SQLITE_OK);
    EXPECT_EQ(sqlite3_finalize(s), SQLITE_OK);

    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM first.t", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_count(s), 6);
    EXPECT_STREQ(sqlite3_column_name(s, 5), "s");
    EXPECT_EQ(sqlite3_column_int(s, 0), 7);
    EXPECT_EQ(sqlite3_column_int64(s, 1), 1LL << 40);
    EXPECT_EQ(sqlite3_column_double(s, 2), 2.5);
    ASSERT_EQ(sqlite3_column_bytes(s, 3), 3);
    EXPECT_EQ(std::string(static_cast<const char*>(sqlite3_column_blob(s, 3)), 3), std::string("\0\1\2", 3));
    EXPECT_EQ(sqlite3_column_type(s, 4), SQLITE_NULL);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 5)), "文字");
    EXPECT_EQ(sqlite3_finalize(s), SQLITE_OK);

    // s still holds the address of the finalized statement, so the null check below proves that a
    // failed prepare clears it.
    EXPECT_NE(sqlite3_prepare_v2(db, "SELECT x FROM nowhere", -1, &s, nullptr), SQLITE_OK);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(sqlite3_errcode(db), SQLITE_ERROR);
    EXPECT_NE(std::string(sqlite3_errmsg(db)).find("nowhere"), std::string::npos) << sqlite3_errmsg(db);
    EXPECT_EQ(sqlite3_close_v2(db), SQLITE_OK);
}

}  // namespace
