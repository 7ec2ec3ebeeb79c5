#pragma once
// The database password with which the per-user stores and the saved-account store are keyed.
#include <string>

#include "base/config/SettingKeys.h"

namespace qvbase {

// The setting kStorePasswordKey when it is set and not empty, else its default.
std::string GetStorePassword();

}  // namespace qvbase
