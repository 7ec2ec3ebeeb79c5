#include "lobby/applist/IconCache.h"

#include <algorithm>

#include "lobby/store/DataManager.h"

namespace lobby {
namespace {

constexpr char kIconStore[] = "icon_";

}  // namespace

IconCache& IconCache::Instance() {
    static IconCache cache;
    return cache;
}

bool IconCache::Find(const std::string& url, kit::Image& image) {
    IconCache& c = Instance();
    auto it = c.index.find(url);
    if (it == c.index.end()) return false;
    c.Touch(it->second);
    image = c.entries[it->second].image;
    return true;
}

bool IconCache::Put(const kit::Image& image, const std::string& url) {
    IconCache& c = Instance();
    if (auto it = c.index.find(url); it != c.index.end()) {
        IconCacheEntry& entry = c.entries[it->second];
        if (!entry.image.IsSame(image)) entry.image = image;
        c.Touch(it->second);
        return true;
    }
    if (c.entries.size() >= kMaxIcons) c.EvictOldest();
    c.index[url] = c.entries.size();
    c.entries.push_back(IconCacheEntry{url, image});
    c.lastUse.push_back(0);
    c.Touch(c.entries.size() - 1);
    return false;
}

void IconCache::EvictOldest() {
    auto oldest = size_t(std::min_element(lastUse.begin(), lastUse.end()) - lastUse.begin());
    entries.erase(entries.begin() + std::ptrdiff_t(oldest));
    lastUse.erase(lastUse.begin() + std::ptrdiff_t(oldest));
    index.clear();
    for (size_t i = 0; i < entries.size(); ++i) index[entries[i].url] = i;
}

void IconCache::Replace(std::vector<IconCacheEntry> list) {
    entries.clear();
    lastUse.clear();
    index.clear();
    for (IconCacheEntry& entry : list) {
        if (entries.size() >= kMaxIcons) break;
        if (!index.emplace(entry.url, entries.size()).second) continue;  // the first row of a URL counts
        entries.push_back(std::move(entry));
        lastUse.push_back(0);
    }
}

void IconCache::Load() {
    DataManager store(kIconStore);
    store.Load();
    std::vector<IconCacheEntry> rows;
    if (store.LoadIconCache(rows)) Instance().Replace(std::move(rows));
}

void IconCache::Save() {
    DataManager store(kIconStore);
    store.Load();
    store.SaveIconCache(Instance().entries);
}

const std::vector<IconCacheEntry>& IconCache::Entries() { return Instance().entries; }

void IconCache::Clear() { Instance().Replace({}); }

}  // namespace lobby
