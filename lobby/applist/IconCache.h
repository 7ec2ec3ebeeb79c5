#pragma once
// The game icons by URL, shown at once while their downloads run, and kept in the store
// "icon_" from one session to the next. GUI thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/image/Image.h"
#include "lobby/apps/IconCacheEntry.h"

namespace lobby {

class IconCache {
public:
    // The cache holds at most this many icons; a new one then replaces the one used longest ago.
    static constexpr size_t kMaxIcons = 2000;

    // True, with its image, when the URL (compared byte for byte) has an icon.
    static bool Find(const std::string& url, kit::Image& image);
    // Stores the icon under the URL: true when the URL had one (replaced when its pixels
    // differ), false when it is new.
    static bool Put(const kit::Image& image, const std::string& url);
    // Replaces the cache with the icons of the store "icon_", in their stored order; a store
    // that cannot be read leaves the cache as it was.
    static void Load();
    // Replaces the store's icons with the cache's, in one transaction.
    static void Save();

    // The icons in their order (the stored order, then new ones), for the store and tests.
    static const std::vector<IconCacheEntry>& Entries();
    static void Clear();

private:
    static IconCache& Instance();
    void Replace(std::vector<IconCacheEntry> list);
    void Touch(size_t at) { lastUse[at] = ++useClock; }
    void EvictOldest();

    std::vector<IconCacheEntry> entries;
    std::vector<std::uint64_t> lastUse;  // per entry: 0 when not used since it was loaded
    std::unordered_map<std::string, size_t> index;
    std::uint64_t useClock = 0;
};

}  // namespace lobby
