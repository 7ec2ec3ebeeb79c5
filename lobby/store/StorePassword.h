#pragma once
#include <string>

namespace lobby {

// The setting that holds the stores' database password, and its default, with which the stores
// and the saved-account store written earlier are keyed.
inline constexpr char kStorePasswordKey[] = "main.db-password";
inline constexpr char kDefaultStorePassword[] = "Kq7w!mP2v";

// The database password: the setting when it is set and not empty, else the default.
std::string GetStorePassword();

}  // namespace lobby
