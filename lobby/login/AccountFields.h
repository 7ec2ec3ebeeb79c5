#pragma once
// What the login panel and the add-account panel share about saved accounts: the record a
// panel shows for a name that is not saved, the head pictures and nicknames kept in the
// "null_id" store, and deleting a saved account after asking.
#include <string>
#include "kit/image/Image.h"
#include "login/accounts/Account.h"

namespace kit {
class Ctrl;
}

namespace lobby {

class AccountManager;

class DataManager;

// The store shared by every account ("null_id"): head pictures, nicknames, multi-account slots.
inline constexpr char kSharedStore[] = "null_id";
// Makes the shared store's tables when missing; false when its file cannot be opened.
bool PrepareSharedStore(DataManager& store);

// A record with an empty name and password, uid 0 and a Null login time.
tavlin::Account BlankAccount(bool autologin, bool savepasswd);

// The head picture stored for the account: true and the picture (possibly empty) when the
// "null_id" store has a row for the name; false, picture untouched, when it has none or the
// store cannot be read.
bool LoadAccountPicture(const std::string& name, kit::Image& picture);
// The nickname stored for the account; empty when none.
std::string LoadAccountNickname(const std::string& name);

// Asks "是否删除帐号？" (owned by owner) and, on "确定", removes the saved account of exactly
// that name and rewrites the store. False when the user declined or no such account exists.
bool ConfirmAndDeleteAccount(kit::Ctrl* owner, AccountManager* accounts, const std::string& name);

}  // namespace lobby
