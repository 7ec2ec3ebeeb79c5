/*
 * Takes a new lock into a local object first and moves it over the member only on success, so a
 * Held or Failed result leaves an earlier name locked. heldName follows the lock, while name
 * follows the last query.
 */
#include "lobby/instance/NamedMutex.h"

#include "sys/log/Logging.h"

namespace lobby {

bool NamedMutex::Create(const std::string& suffix) {
    name = prefix + suffix;
    // Without this test a second Create of the held name would ask for a lock this object has
    // itself.
    if (lock.IsAcquired() && heldName == name) return false;  // ours already: it exists
    sys::NamedLock next;
    switch (next.Acquire(name)) {
        case sys::NamedLock::Result::Held:
            return false;
        case sys::NamedLock::Result::Failed:
            LOG_ERR(LS_WARNING) << "named mutex " << prefix << " cannot be created; taken as free";
            return true;
        case sys::NamedLock::Result::Acquired:
            break;
    }
    lock = std::move(next);  // a name held before is let go
    heldName = name;
    return true;
}

bool NamedMutex::Exists(const std::string& suffix) {
    name = prefix + suffix;
    return sys::NamedLock::IsHeld(name);
}

void NamedMutex::Close() {
    lock.Release();
    heldName.clear();
}

}  // namespace lobby
