#include "login/accounts/AccountManager.h"

#include <optional>
#include <unordered_map>

#include "sys/log/Logging.h"
#include "base/config/StorePassword.h"
#include "base/threading/OrderedWriter.h"
#include "kit/core/TimeCallback.h"
#include "kit/core/Path.h"
#include "login/accounts/AccountTable.h"
#include "sql/sqlite3x.h"

namespace lobby {
namespace {

// Store errors are logged under this source name.
constexpr char kLogSource[] = "accountmng";

void LogStoreError(int line, const char* text, const sql::database_error& e) {
    if (sys::IsLogging(sys::LS_ERROR))
        sys::LogMessage(kLogSource, line, sys::LS_ERROR).stream() << text << e.what();
}

// Writes rows in one transaction on a fresh connection; rolls back on failure. False when
// nothing was written.
template <class Body>
bool WriteInTransaction(const std::string& path, const std::string& key, int line, Body body) {
    qvbase::OrderedWriter::Stores().Flush();  // after the rows queued before
    sql::sqlite3_connection con;
    try {
        con.open(path, key);
        con.executenonquery("begin;");
        try {
            con.executenonquery(tavlin::kCreateAccountTable);  // a store not made by Load yet
            body(con);
            con.executenonquery("commit;");
            return true;
        } catch (const sql::database_error&) {
            try {
                con.executenonquery("rollback;");
            } catch (const sql::database_error&) {
                // The connection closes below; SQLite rolls back what is left.
            }
            throw;
        }
    } catch (const sql::database_error& e) {
        LogStoreError(line, "database delete error:", e);
    }
    return false;
}

// Whether both accounts give the same row (a password not kept is written empty).
bool SameRow(const tavlin::Account& a, const tavlin::Account& b) {
    return a.name == b.name && (a.savepasswd ? a.passwd : std::string()) == (b.savepasswd ? b.passwd : std::string()) &&
           a.autologin == b.autologin && a.uid == b.uid &&
           tavlin::LoginTimeToCount(a.logintime) == tavlin::LoginTimeToCount(b.logintime);
}

void DeleteAccountRow(sql::sqlite3_connection& con, const std::string& name) {
    sql::sqlite3_command del(con, "DELETE FROM account WHERE name=?");
    del.bind(1, name);
    del.executenonquery();
}

}  // namespace

std::string AccountManager::StoreKey() { return qvbase::GetStorePassword(); }

AccountManager::~AccountManager() {
    qvbase::OrderedWriter::Stores().Flush();
    kit::KillTimeCallback(this);
}

void AccountManager::Load(const std::string& path) {
    qvbase::OrderedWriter::Stores().Flush();  // reads back what this process queued
    dbPath = path;
    stored.clear();
    sql::sqlite3_connection con;  // one connection for the table and the rows
    try {
        con.open(dbPath, StoreKey());
        con.executenonquery(tavlin::kCreateAccountTable);
    } catch (const sql::database_error& e) {
        LogStoreError(__LINE__, "common database create error:", e);
    }
    try {
        if (!con.is_open()) con.open(dbPath, StoreKey());
        tavlin::ReadAccountRows(con, [this](const tavlin::Account& a) {
            accounts.push_back(a);
            stored[a.name] = a;
            return true;
        });
    } catch (const sql::database_error& e) {
        LogStoreError(__LINE__, "common database read error:", e);
    }
}

bool AccountManager::Save() {
    std::vector<std::string> gone;
    for (const auto& [name, row] : stored)
        if (!Find(name)) gone.push_back(name);
    std::vector<const tavlin::Account*> changed;
    for (const tavlin::Account& a : accounts) {
        auto it = stored.find(a.name);
        if (it == stored.end() || !SameRow(it->second, a)) changed.push_back(&a);
    }
    bool written = WriteInTransaction(dbPath, StoreKey(), __LINE__, [&](sql::sqlite3_connection& con) {
        for (const std::string& name : gone) DeleteAccountRow(con, name);
        for (const tavlin::Account* a : changed) tavlin::WriteAccountRow(con, *a);
    });
    if (!written) return false;
    for (const std::string& name : gone) stored.erase(name);
    for (const tavlin::Account* a : changed) stored[a->name] = *a;
    return true;
}

void AccountManager::Reload() {
    if (dbPath.empty()) return;
    std::vector<tavlin::Account> known;
    known.swap(accounts);
    // A store not made yet holds no account: reading it would create it (its first write does).
    if (kit::FileExists(dbPath)) Load(dbPath);
    else stored.clear();
    for (tavlin::Account& a : accounts) {
        if (!a.passwd.empty()) continue;
        for (const tavlin::Account& k : known)
            if (k.name == a.name && !k.savepasswd) {
                a.passwd = k.passwd;
                break;
            }
    }
}

tavlin::Account* AccountManager::Find(const std::string& name) {
    for (tavlin::Account& a : accounts)
        if (a.name == name) return &a;
    return nullptr;
}

void AccountManager::Remove(const std::string& name) {
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
        if (it->name == name) {
            accounts.erase(it);
            return;
        }
}

bool AccountManager::Update(const tavlin::Account& account) { return UpdateAll({account}); }

bool AccountManager::UpdateAll(const std::vector<tavlin::Account>& updates) {
    Rows rows = Merge(updates);
    if (rows.touched.empty()) return true;
    if (!Write(dbPath, StoreKey(), rows)) return false;
    Written(rows);
    return true;
}

void AccountManager::UpdateQueued(const tavlin::Account& account, std::function<void(bool)> written) {
    Rows rows = Merge({account});
    if (rows.touched.empty()) {
        kit::PostCallback([written] { if (written) written(true); }, this);
        return;
    }
    qvbase::OrderedWriter::Stores().Queue(
        [path = dbPath, key = StoreKey(), rows] { return Write(path, key, rows); },
        [this, rows, written = std::move(written)](bool ok) {
            if (ok) Written(rows);
            if (written) written(ok);
        },
        this);
}

bool AccountManager::Write(const std::string& path, const std::string& key, const Rows& rows) {
    return WriteInTransaction(path, key, __LINE__, [&](sql::sqlite3_connection& con) {
        if (!rows.autologin.empty()) {
            sql::sqlite3_command clear(con, "UPDATE account SET autologin=0 WHERE name<>?");
            clear.bind(1, rows.autologin);
            clear.executenonquery();
        }
        for (const tavlin::Account& a : rows.touched) tavlin::WriteAccountRow(con, a);
    });
}

void AccountManager::Written(const Rows& rows) {
    if (!rows.autologin.empty())
        for (auto& [name, row] : stored) row.autologin = false;
    for (const tavlin::Account& a : rows.touched) stored[a.name] = a;
}

AccountManager::Rows AccountManager::Merge(const std::vector<tavlin::Account>& updates) {
    std::unordered_map<std::string, size_t> index;  // name → first account of that name
    for (size_t i = 0; i < accounts.size(); ++i) index.emplace(accounts[i].name, i);
    std::vector<size_t> touched;  // accounts to write, each once, in the order first touched
    std::vector<bool> isTouched(accounts.size());
    std::optional<size_t> autologin;  // the account of the last update that logs in by itself
    for (const tavlin::Account& account : updates) {
        if (account.name.empty()) continue;
        auto [it, added] = index.emplace(account.name, accounts.size());
        const size_t i = it->second;
        if (added) {
            accounts.push_back(account);
            isTouched.push_back(false);
        } else {
            tavlin::Account& known = accounts[i];
            if (!account.passwd.empty()) known.passwd = account.passwd;
            if (account.uid != 0) known.uid = account.uid;
            known.savepasswd = account.savepasswd;
            known.autologin = account.autologin;
            known.logintime = account.logintime;
        }
        if (account.autologin) autologin = i;
        if (!isTouched[i]) {
            isTouched[i] = true;
            touched.push_back(i);
        }
    }
    // Only the last account that asked for it keeps logging in by itself.
    if (autologin)
        for (size_t i = 0; i < accounts.size(); ++i)
            if (i != *autologin) accounts[i].autologin = false;
    Rows rows;
    if (autologin) rows.autologin = accounts[*autologin].name;
    for (size_t i : touched) rows.touched.push_back(accounts[i]);
    return rows;
}

}  // namespace lobby
