/*
 * Writes the account store to a database file and reads accounts back from one. Export writes its
 * rows in one transaction. Import checks that the file opens, then its schema, and then either
 * updates the store or only reports whether a name is already there. Database errors are logged
 * and turned into return values.
 */
#include "lobby/accounttodb/AccountToDb.h"

#include <unordered_set>
#include <vector>

#include "sys/log/Logging.h"
#include "login/accounts/AccountManager.h"
#include "login/accounts/AccountTable.h"
#include "sql/sqlite3x.h"

namespace lobby {
namespace {

constexpr char kLogSource[] = "accounttodb";

void LogDbError(int line, const char* text, const std::exception& e) {
    if (sys::IsLogging(sys::LS_ERROR))
        sys::LogMessage(kLogSource, line, sys::LS_ERROR).stream() << text << e.what();
}

// A file from elsewhere may be crafted: its schema runs no code of ours and may not pass a
// view or anything else off as the account table.
void Harden(sql::sqlite3_connection& con) {
    con.distrust_schema();
    // Asking for type 'table' leaves out a view of the same name. The exception thrown otherwise
    // makes Import return kReadFailed.
    sql::sqlite3_command cmd(con, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='account' COLLATE NOCASE");
    if (cmd.executeint() != 1) throw sql::database_error("no account table", sql::kError);
}

}  // namespace

bool AccountToDb::Export(const std::string& file, const std::string& password) {
    path = file;
    try {
        // This connection is closed at the end of the block, before the second one opens. An error
        // here is only logged; the writes below decide the result.
        sql::sqlite3_connection con(path, password);
        con.executenonquery(tavlin::kCreateAccountTable);
    } catch (const sql::database_error& e) {
        LogDbError(__LINE__, "common database create error:", e);
    }
    std::vector<tavlin::Account> accounts = store->accounts;
    sql::sqlite3_connection con;
    try {
        con.open(path, password);
        // One transaction for all rows: an error on a later account also discards the earlier
        // ones.
        con.executenonquery("begin;");
        for (const tavlin::Account& a : accounts) tavlin::WriteAccountRow(con, a);
        con.executenonquery("commit;");
        return true;
    } catch (const sql::database_error& e) {
        LogDbError(__LINE__, "database delete error:", e);
        try {
            if (con.is_open()) con.executenonquery("rollback;");
        } catch (const sql::database_error&) {
            // Nothing was begun, or closing the connection rolls back.
        }
        return false;
    }
}

int AccountToDb::Import(const std::string& file, const std::string& password, bool apply) {
    path = file;
    try {
        sql::sqlite3_connection probe;
        // Opened read-only and used for no query; it serves to tell kCannotOpen apart from the
        // later kReadFailed.
        probe.open_readonly(path, {});
    } catch (const sql::database_error& e) {
        LogDbError(__LINE__, "common database read error:", e);
        return kCannotOpen;
    }
    try {
        sql::sqlite3_connection con;
        con.open_readonly(path, password);
        Harden(con);
        if (apply) {
            // Rows are gathered first, so a read that throws halfway leaves the store untouched.
            std::vector<tavlin::Account> rows;
            tavlin::ReadAccountRows(con, [&](const tavlin::Account& a) {
                rows.push_back(a);
                return true;
            });
            store->UpdateAll(rows);
            return kImported;
        }
        std::unordered_set<std::string> saved;
        for (const tavlin::Account& a : store->accounts) saved.insert(a.name);
        int result = kNoNameExists;
        // Returning false ends the reading at the first match. With ann saved and rows bob, ann,
        // cat, bob is passed over, ann sets kNameExists and cat is not looked at. No rows at all
        // gives kNoNameExists.
        tavlin::ReadAccountRows(con, [&](const tavlin::Account& a) {
            if (!saved.count(a.name)) return true;
            result = kNameExists;
            return false;
        });
        return result;
    } catch (const sql::database_error& e) {
        LogDbError(__LINE__, "common database read error:", e);
        return kReadFailed;
    }
}

}  // namespace lobby
