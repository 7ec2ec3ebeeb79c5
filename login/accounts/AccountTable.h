#pragma once
// The "account" table shared by the saved-account store and the account export files.

#include <cstdint>
#include <functional>

#include "login/accounts/Account.h"

namespace sql {
class sqlite3_connection;
}

namespace tavlin {

inline constexpr char kCreateAccountTable[] =
    "CREATE TABLE IF NOT EXISTS account(name TEXT UNIQUE PRIMARY KEY, passwd TEXT, autologin INTEGER, uid INTEGER, logintime INTEGER);";
inline constexpr char kSelectAccounts[] =
    "SELECT name,passwd,autologin,uid,logintime FROM account ORDER BY logintime DESC";
inline constexpr char kReplaceAccount[] =
    "REPLACE INTO account(name,passwd,autologin,uid,logintime) values (?,?,?,?,?)";

// The stored second count of a login time; Null is written as the kit's Null count.
int64_t LoginTimeToCount(const kit::Time& time);
// The time of a stored count; the Null count and any count outside years 1-9999 read back as Null.
kit::Time CountToLoginTime(int64_t count);

// REPLACEs the account's row; the password is written only when the account keeps it.
void WriteAccountRow(sql::sqlite3_connection& con, const Account& account);
// Runs kSelectAccounts and hands each row over as an account, newest login first. Throws the
// wrapper's database_error; rows handed over before stay handed over.
void ReadAccountRows(sql::sqlite3_connection& con, const std::function<bool(const Account&)>& each);

}  // namespace tavlin
