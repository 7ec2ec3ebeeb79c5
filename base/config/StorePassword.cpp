#include "base/config/StorePassword.h"

#include "base/config/Config.h"

namespace qvbase {

std::string GetStorePassword() {
    std::string password = Config::Instance().GetString(kStorePasswordKey.key);
    return password.empty() ? kDefaultStorePassword : password;
}

}  // namespace qvbase
