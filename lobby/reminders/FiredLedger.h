#pragma once
// Which reminders of one store have fired, kept in the store's own file so that every lobby
// process that opens the store sees it. Two processes that both loaded a reminder show it once:
// the first to claim it fires it, the others drop it.

#include <string>

#include "kit/core/Time.h"
#include "lobby/apps/AppTimer.h"

namespace lobby {

class FiredLedger {
public:
    enum class Claim {
        Mine,     // recorded now: fire it
        Taken,    // another holder recorded it before
        Unknown,  // no file or a database error: nothing is known
    };

    // Claims older than this are forgotten when the next one is made.
    static constexpr kit::int64 kKeepSeconds = 7 * 86400;

    // The store file's path and key; an empty path claims nothing (Unknown).
    FiredLedger(std::string path, std::string key) : path(std::move(path)), key(std::move(key)) {}

    // Records the reminder (all five fields) as fired at `now`, in one transaction.
    Claim TryClaim(const AppTimer& timer, const kit::Time& now);

private:
    std::string path;
    std::string key;
};

}  // namespace lobby
