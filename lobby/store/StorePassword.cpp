#include "lobby/store/StorePassword.h"

#include "base/config/Config.h"

namespace lobby {

std::string GetStorePassword() {
    std::string password = qvbase::Config::Instance().GetString(kStorePasswordKey);
    return password.empty() ? kDefaultStorePassword : password;
}

}  // namespace lobby
