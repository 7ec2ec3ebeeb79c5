/*
 * The table's primary key decides between processes: INSERT OR IGNORE either adds the reminder's
 * row, and the caller may fire it, or meets an equal row already there, and the reminder counts as
 * taken.
 */
#include "lobby/reminders/FiredLedger.h"

#include "sql/sqlite3x.h"

namespace lobby {

FiredLedger::Claim FiredLedger::TryClaim(const AppTimer& timer, const kit::Time& now) {
    if (path.empty()) return Claim::Unknown;
    try {
        sql::sqlite3_connection con(path, key);
        con.executenonquery(
            "CREATE TABLE IF NOT EXISTS firedtimers(appid INTEGER, apptimer INTEGER, tip TEXT, type INTEGER, "
            "appname TEXT, firedat INTEGER, PRIMARY KEY(appid, apptimer, tip, type, appname))");
        sql::sqlite3_transaction tx(con);
        sql::sqlite3_command prune(con, "DELETE FROM firedtimers WHERE firedat < ?");
        // With the 7 days of 604800 seconds, a claim made at second 1000000 deletes rows fired
        // before 395200; a row from exactly 395200 stays.
        prune.bind(1, std::int64_t(now.Get() - kKeepSeconds));
        prune.executenonquery();
        sql::sqlite3_command insert(con,
                                    "INSERT OR IGNORE INTO firedtimers(appid, apptimer, tip, type, appname, firedat) "
                                    "values(?,?,?,?,?,?)");
        insert.bind(1, timer.appid);
        insert.bind(2, std::int64_t(timer.time.Get()));
        insert.bind(3, timer.tip);
        insert.bind(4, timer.type);
        insert.bind(5, timer.appname);
        insert.bind(6, std::int64_t(now.Get()));
        insert.executenonquery();
        // changes() gives the row count of the latest finished write on this connection, 1 for a
        // new row and 0 for an ignored duplicate, so no other write may come between the insert
        // and this query.
        bool recorded = con.executeint("SELECT changes()") == 1;
        tx.commit();
        return recorded ? Claim::Mine : Claim::Taken;
    } catch (const sql::database_error&) {
        return Claim::Unknown;
    }
}

}  // namespace lobby
