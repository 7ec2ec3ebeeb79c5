#pragma once
// Kit-internal: values kept for the keys used last, the least recently used dropped first.
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace kit {

template <class V>
class KeptByKey {
public:
    explicit KeptByKey(size_t capacity) : capacity(capacity) {}

    // The value of key, now the most recently used; null when not kept.
    V* Find(const std::string& key) {
        auto found = index.find(key);
        if (found == index.end()) return nullptr;
        entries.splice(entries.begin(), entries, found->second);
        return &entries.front().second;
    }

    // Keeps value for key (not kept yet), dropping the least recently used past the capacity.
    V& Put(std::string key, V value) {
        if (entries.size() >= capacity) {
            index.erase(entries.back().first);
            entries.pop_back();
        }
        entries.emplace_front(std::move(key), std::move(value));
        index.emplace(entries.front().first, entries.begin());
        return entries.front().second;
    }

    void Clear() {
        index.clear();
        entries.clear();
    }

    size_t Count() const { return entries.size(); }

private:
    size_t capacity;
    std::list<std::pair<std::string, V>> entries;   // most recently used first
    std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator> index;
};

}  // namespace kit
