/*
 * Turns accounts into rows of the account table and back, over a connection the caller has opened
 * and keyed.
 */
#include "login/accounts/AccountTable.h"

#include "sql/sqlite3x.h"

namespace tavlin {

int64_t LoginTimeToCount(const kit::Time& time) {
    if (kit::IsNull(time)) return kit::Time(kit::Null).Get();
    return time.Get();
}

kit::Time CountToLoginTime(int64_t count) { return kit::Time::FromSeconds(count); }

void WriteAccountRow(sql::sqlite3_connection& con, const Account& account) {
    sql::sqlite3_command cmd(con, kReplaceAccount);
    cmd.bind(1, account.name);
    cmd.bind(2, account.savepasswd ? account.passwd : std::string());
    cmd.bind(3, account.autologin ? 1 : 0);
    cmd.bind(4, static_cast<int>(account.uid));
    cmd.bind(5, static_cast<std::int64_t>(LoginTimeToCount(account.logintime)));
    cmd.executenonquery();
}

void ReadAccountRows(sql::sqlite3_connection& con, const std::function<bool(const Account&)>& each) {
    sql::sqlite3_command cmd(con, kSelectAccounts);
    sql::sqlite3_reader reader = cmd.executereader();
    while (reader.read()) {
        Account a;
        a.name = reader.getstring(0);
        a.passwd = reader.getstring(1);
        // savepasswd is not stored; an empty password column means the password was not kept.
        a.savepasswd = !a.passwd.empty();
        // Any value but 0 counts as set, so a stored 5 reads as true and is written back as 1.
        a.autologin = reader.getint64(2) != 0;
        a.uid = static_cast<int32_t>(reader.getint64(3));
        a.logintime = CountToLoginTime(reader.getint64(4));
        // The callback ends the reading early by returning false.
        if (!each(a)) return;
    }
}

}  // namespace tavlin
