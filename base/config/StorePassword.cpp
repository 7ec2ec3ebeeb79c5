#include "base/config/StorePassword.h"

#include "base/config/Config.h"

namespace qvbase {

std::string GetStorePassword() {
    return Config::Instance().Read(kStorePasswordKey);
}

}  // namespace qvbase
