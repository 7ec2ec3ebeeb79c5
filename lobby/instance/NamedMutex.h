#pragma once
// A name that one process at a time can hold, shared by every lobby process of the user: an
// account logged in somewhere, a multi-account start that has not finished its login. The
// name is the prefix followed by a suffix (an account name, a user id, a sequence number).
#include <string>
#include "sys/lock/NamedLock.h"

namespace lobby {

class NamedMutex {
public:
    explicit NamedMutex(std::string prefix) : prefix(std::move(prefix)) {}

    // Takes prefix + suffix. False when it exists already (held by another process, or by
    // this object or another one of this process); this object then holds no new name, but
    // keeps a name it held already. When the lock cannot be made at all the name counts as
    // free: true with nothing held (a warning is logged).
    bool Create(const std::string& suffix);
    // Whether prefix + suffix is held anywhere now; never takes it.
    bool Exists(const std::string& suffix);
    // Lets the held name go.
    void Close();
    bool IsHeld() const { return lock.IsAcquired(); }

    // The full name of the last Create or Exists.
    const std::string& GetName() const { return name; }
    const std::string& GetPrefix() const { return prefix; }

private:
    std::string name;
    std::string prefix;
    std::string heldName;
    sys::NamedLock lock;
};

// The prefixes in use. Each prefix is no other's start followed by a name, so an account
// named like a user id ("123456") is not taken for that user's lock.
inline constexpr char kAccountMutexPrefix[] = "rizavoridur_";
inline constexpr char kUserIdMutexPrefix[] = "rizavoriduruid_";
inline constexpr char kMultiLoginMutexPrefix[] = "tavlinlobbyma_";

}  // namespace lobby
