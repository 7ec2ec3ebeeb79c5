/*
 * Reads pictures and nicknames through a short-lived DataManager on the shared store, asking
 * Exists() before each query, and deletes accounts through the AccountManager passed in.
 */
#include "lobby/login/AccountFields.h"

#include "lobby/login/LoginPrompt.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "skin/loader/ImageLists.h"
#include "sql/database_error.h"

namespace lobby {

bool PrepareSharedStore(DataManager& store) {
    try {
        return store.CreateTables();
    } catch (const sql::database_error&) {
        // The database exception stops here, so a caller has only the bool to test.
        return false;
    }
}

tavlin::Account BlankAccount(bool autologin, bool savepasswd) {
    tavlin::Account a;
    a.autologin = autologin;
    a.savepasswd = savepasswd;
    return a;
}

bool LoadAccountPicture(const std::string& name, kit::Image& picture) {
    DataManager store(kSharedStore);
    return store.Exists() && store.GetAccountInfo(name, picture);
}

std::string LoadAccountNickname(const std::string& name) {
    DataManager store(kSharedStore);
    return store.Exists() ? store.GetNickname(name) : std::string();
}

bool ConfirmAndDeleteAccount(kit::Ctrl* owner, AccountManager* accounts, const std::string& name) {
    if (LoginPrompt(owner, "澜星游戏大厅", skin::AppImgs::information(), "是否删除帐号？", "确定", "取消") != 1)
        return false;
    // Checked after the prompt; a null manager or unknown name gives the same false as a refusal,
    // and nothing is saved.
    if (!accounts || !accounts->Find(name)) return false;
    accounts->Remove(name);
    accounts->Save();
    return true;
}

}  // namespace lobby
