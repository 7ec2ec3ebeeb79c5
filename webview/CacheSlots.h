#pragma once
// The disk caches of the user's page hosts. Each running host keeps its cache in a slot of
// its own below one base folder ("slot-N", held by a lock on "slot-N.lock" while it runs), so
// caches are reused across runs but never shared at once. Clearing the cache clears every
// slot: idle ones at once, and the hosts that hold one are told to clear their own.
#include <functional>
#include <memory>
#include <string>

namespace webview {

// The user's base folder: $XDG_CACHE_HOME/lobby/tlbrowser.
std::string CacheBase();

// Takes the first slot below base that no running host holds; the lock is kept until the
// process ends. Empty when none can be taken.
std::string TakeCacheSlot(const std::string& base);

// Empties the slots below base that no host holds (their lock taken while it works) and asks
// the hosts that hold one to empty theirs; `own` (a slot of the caller, or empty) is left to
// the caller. Cookies are not in the caches and stay. Answers whether anything was there to
// clear (a file in an idle slot, or a running host), and false when a file could not go.
bool ClearCaches(const std::string& base, const std::string& own);

// Runs `clear` on the GUI thread whenever another party asks the hosts below base to empty
// their caches (ClearCaches). Ends with the object.
class CacheClearWatch {
public:
    CacheClearWatch(const std::string& base, std::function<void()> clear);
    ~CacheClearWatch();
    CacheClearWatch(const CacheClearWatch&) = delete;
    CacheClearWatch& operator=(const CacheClearWatch&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace webview
