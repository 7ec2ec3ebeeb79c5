#include "kit/native/WindowMessage.h"
#include "sys/lock/NamedLock.h"

namespace kit {

// Resolved again each time: a test may point XDG_RUNTIME_DIR elsewhere.
std::string MessageFolder() { return sys::PrivateRuntimeFolder("msg"); }

}  // namespace kit
