#pragma once
// Account export files ("*.lob"): the saved accounts written into an SQLite file, encrypted
// with the user's password or plain, and read back into the saved-account store.

#include <string>

namespace lobby {

class AccountManager;

class AccountToDb {
public:
    // Import results.
    enum ImportResult {
        kNameExists = 0,  // check pass: a name in the file is already saved
        kNoNameExists = 1,  // check pass: none is
        kImported = 3,
        kReadFailed = 4,  // opened, but the key or the reading failed
        kCannotOpen = 5,
    };

    std::string path;  // the file of the last export or import

    explicit AccountToDb(AccountManager* store) : store(store) {}

    // Writes every saved account into the file (created 0600 when missing), merging with the
    // rows already there. False when the rows could not be written.
    bool Export(const std::string& path, const std::string& password);
    // apply false: the check pass; apply true: imports every row as AccountManager::Update
    // does, all in one transaction.
    int Import(const std::string& path, const std::string& password, bool apply);

private:
    AccountManager* store;
};

}  // namespace lobby
