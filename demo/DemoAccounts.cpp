// demo_accounts FOLDER NAME PASSWORD [NAME PASSWORD ...]
// Saves the accounts with their passwords remembered and no automatic login in the account store
// of the lobby's user-data folder FOLDER, as a user who signed in with them before has them: the
// login window then offers them in its list.
#include <cstdio>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fputs("usage: demo_accounts FOLDER NAME PASSWORD [NAME PASSWORD ...]\n", stderr);
        return 2;
    }
    qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, argv[1]);
    std::string path = lobby::DataManager::GetDbPath("account");
    lobby::AccountManager accounts;
    accounts.Load(path);
    for (int i = 2; i + 1 < argc; i += 2) {
        tavlin::Account account;
        account.name = argv[i];
        account.passwd = argv[i + 1];
        account.autologin = false;
        accounts.Update(account);
    }
    lobby::AccountManager check;
    check.Load(path);
    if (check.accounts.size() < std::size_t(argc - 2) / 2) {
        std::fprintf(stderr, "demo_accounts: cannot save the accounts in %s\n", path.c_str());
        return 1;
    }
    return 0;
}
