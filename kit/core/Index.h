#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kit {

// The kit's default hash of a key type.
template <class T>
using StdHash = std::hash<T>;

// Keys in the order they were added, with hashed look-up. Keys may repeat: Find gives the first
// position of a key and FindNext the following ones. Removing or replacing keys shifts positions;
// the hash is then rebuilt on the next look-up. T needs std::hash and ==.
template <class T>
class Index {
public:
    Index() = default;
    Index(std::initializer_list<T> init) { for (const T& k : init) Add(k); }

    int GetCount() const { return int(keys.size()); }
    bool IsEmpty() const { return keys.empty(); }
    void Clear() { keys.clear(); hash.clear(); dirty = false; }

    int Add(const T& k) {
        keys.push_back(k);
        if (!dirty) hash[k].push_back(GetCount() - 1);
        return GetCount() - 1;
    }
    // Position of k, adding it when absent.
    int FindAdd(const T& k) {
        int i = Find(k);
        return i >= 0 ? i : Add(k);
    }
    int Find(const T& k) const {
        const std::vector<int>* at = Positions(k);
        return at ? at->front() : -1;
    }
    // The next position after i holding the same key, or -1.
    int FindNext(int i) const {
        const std::vector<int>* at = Positions(keys[size_t(i)]);
        auto it = std::upper_bound(at->begin(), at->end(), i);
        return it == at->end() ? -1 : *it;
    }
    int FindLast(const T& k) const {
        const std::vector<int>* at = Positions(k);
        return at ? at->back() : -1;
    }
    int FindPrev(int i) const {
        const std::vector<int>* at = Positions(keys[size_t(i)]);
        auto it = std::lower_bound(at->begin(), at->end(), i);
        return it == at->begin() ? -1 : *(it - 1);
    }

    void Set(int i, const T& k) { keys[size_t(i)] = k; dirty = true; }
    void Insert(int i, const T& k) {
        keys.insert(keys.begin() + i, k);
        if (dirty) return;
        Shift(i, 1);
        std::vector<int>& at = hash[k];
        at.insert(std::lower_bound(at.begin(), at.end(), i), i);
    }
    void Remove(int i, int count = 1) {
        if (count <= 0) return;
        if (!dirty) {
            for (int j = i; j < i + count; ++j) {
                auto it = hash.find(keys[size_t(j)]);
                std::vector<int>& at = it->second;
                at.erase(std::lower_bound(at.begin(), at.end(), j));
                if (at.empty()) hash.erase(it);
            }
            Shift(i + count, -count);
        }
        keys.erase(keys.begin() + i, keys.begin() + i + count);
    }
    // Removes every position holding k; answers how many there were.
    int RemoveKey(const T& k) {
        std::vector<int> at;
        if (const std::vector<int>* p = Positions(k)) at = *p;
        for (auto it = at.rbegin(); it != at.rend(); ++it) keys.erase(keys.begin() + *it);
        if (!at.empty()) dirty = true;
        return int(at.size());
    }
    void Trim(int n) {
        if (n >= 0 && n < GetCount()) { keys.resize(size_t(n)); dirty = true; }
    }
    void Drop(int n = 1) { Trim(GetCount() - n); }

    const T& operator[](int i) const { return keys[size_t(i)]; }
    const T& Top() const { return keys.back(); }
    const std::vector<T>& GetKeys() const { return keys; }
    typename std::vector<T>::const_iterator begin() const { return keys.begin(); }
    typename std::vector<T>::const_iterator end() const { return keys.end(); }

private:
    const std::vector<int>* Positions(const T& k) const {
        if (dirty) Rehash();
        auto it = hash.find(k);
        return it == hash.end() ? nullptr : &it->second;
    }
    // Moves every position from `from` on by `delta`, without reallocating the hash.
    void Shift(int from, int delta) {
        for (auto& [key, at] : hash)
            for (auto it = std::lower_bound(at.begin(), at.end(), from); it != at.end(); ++it) *it += delta;
    }
    void Rehash() const {
        hash.clear();
        for (int i = 0; i < GetCount(); ++i) hash[keys[size_t(i)]].push_back(i);
        dirty = false;
    }

    std::vector<T> keys;
    // Positions of every key, ascending. Rebuilt lazily after positions shift.
    mutable std::unordered_map<T, std::vector<int>> hash;
    mutable bool dirty = false;
};

}  // namespace kit
