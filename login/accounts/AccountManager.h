#pragma once
// The saved accounts: a list in memory kept in step with the encrypted account store.
// Every operation opens, keys and closes its own connection; errors are logged, never thrown.
// Several lobby processes share the store: writes touch only the rows this process changed,
// and Reload reads what the others wrote.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "login/accounts/Account.h"

namespace lobby {

class AccountManager {
public:
    std::string dbPath;  // set by Load, or directly for a store not made yet (writes make it)
    std::vector<tavlin::Account> accounts;  // newest login first after Load; later additions at the end

    AccountManager() = default;
    // Waits for its queued writes; their completions are dropped.
    ~AccountManager();
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    // Remembers the path and reads the store (created when missing), adding its rows to the
    // list. A store that cannot be read leaves the list as far as it was read.
    void Load(const std::string& path);
    // Writes the list's changes since the last read or write in one transaction (creating the
    // table when missing): the rows of accounts added or changed in the list, and deletes of
    // the rows of accounts taken out of it. Rows other processes wrote stay as they are.
    // False when nothing could be written (the store keeps what it held).
    bool Save();
    // Reads the table again into the list, newest login first. A password known in memory but
    // not saved stays with its account.
    void Reload();
    // The first account with exactly this name, or null.
    tavlin::Account* Find(const std::string& name);
    // Erases the first account with this name from the list; Save deletes its row.
    void Remove(const std::string& name);
    // Merges the account into the list and writes its row. An account that logs in
    // automatically takes that flag from every other account, in the list and in the store.
    // False when the row could not be written; the list has the account all the same.
    bool Update(const tavlin::Account& account);
    // Update for each account in order, their rows written in one transaction; false when they
    // could not be written (the list has them all the same).
    bool UpdateAll(const std::vector<tavlin::Account>& accounts);
    // Update with the row written on the store writer (base/threading/OrderedWriter); written
    // gets the result on the GUI thread.
    void UpdateQueued(const tavlin::Account& account, std::function<void(bool)> written);

    // The key the store is opened with: the stores' database password setting.
    static std::string StoreKey();

private:
    // What a merge leaves to write: these accounts' rows, and when one of them logs in by
    // itself, that flag cleared from every other row.
    struct Rows {
        std::vector<tavlin::Account> touched;
        std::string autologin;
    };
    Rows Merge(const std::vector<tavlin::Account>& updates);
    static bool Write(const std::string& path, const std::string& key, const Rows& rows);
    void Written(const Rows& rows);

    // The rows as this process last read or wrote them, by name.
    std::map<std::string, tavlin::Account> stored;
};

}  // namespace lobby
