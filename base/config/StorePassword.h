#pragma once
// The database password with which the per-user stores and the saved-account store are keyed.
#include <string>

#include "base/config/SettingKeys.h"

namespace qvbase {

// The default, with which the stores written earlier are keyed.
inline constexpr char kDefaultStorePassword[] = "Kq7w!mP2v";

// The setting kStorePasswordKey when it is set and not empty, else the default.
std::string GetStorePassword();

}  // namespace qvbase
