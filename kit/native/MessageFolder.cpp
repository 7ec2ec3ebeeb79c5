#include <string>

#include "kit/native/WindowMessage.h"
#include "sys/lock/NamedLock.h"

namespace kit {

std::string MessageFolder() { return sys::PrivateRuntimeFolder("msg"); }

}  // namespace kit
