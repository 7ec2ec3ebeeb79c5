#pragma once
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>
#include "kit/core/Index.h"

namespace kit {

// Key → value pairs in insertion order with hashed look-up (see Index). Keys may repeat.
// operator[] and the iteration work on the values by position; adding may move values, so
// references into the map do not survive an Add.
template <class K, class V>
class VectorMap {
public:
    VectorMap() = default;
    VectorMap(std::initializer_list<std::pair<K, V>> init) { for (const auto& kv : init) Add(kv.first, kv.second); }

    int GetCount() const { return keys.GetCount(); }
    bool IsEmpty() const { return keys.IsEmpty(); }
    void Clear() { keys.Clear(); values.clear(); }

    V& Add(const K& k) { keys.Add(k); return values.emplace_back(); }
    V& Add(const K& k, const V& v) { keys.Add(k); return values.emplace_back(v); }
    V& Add(const K& k, V&& v) { keys.Add(k); return values.emplace_back(std::move(v)); }

    int Find(const K& k) const { return keys.Find(k); }
    int FindNext(int i) const { return keys.FindNext(i); }
    int FindLast(const K& k) const { return keys.FindLast(k); }
    int FindPrev(int i) const { return keys.FindPrev(i); }
    // Position of k, adding a default value when absent.
    int FindAdd(const K& k) {
        int i = Find(k);
        if (i < 0) { i = GetCount(); Add(k); }
        return i;
    }

    // The value of the first k. The key must be present (a missing key ends the program);
    // use FindPtr or Get(k, default) when it may not be.
    V& Get(const K& k) { return values[size_t(Require(k))]; }
    const V& Get(const K& k) const { return values[size_t(Require(k))]; }
    V Get(const K& k, const V& otherwise) const {
        int i = Find(k);
        return i < 0 ? otherwise : values[size_t(i)];
    }
    V* FindPtr(const K& k) {
        int i = Find(k);
        return i < 0 ? nullptr : &values[size_t(i)];
    }
    const V* FindPtr(const K& k) const {
        int i = Find(k);
        return i < 0 ? nullptr : &values[size_t(i)];
    }
    V& GetAdd(const K& k) { return values[size_t(FindAdd(k))]; }
    V& GetAdd(const K& k, const V& init) {
        int i = Find(k);
        return i >= 0 ? values[size_t(i)] : Add(k, init);
    }
    // Replaces the value of the first k, or adds the pair.
    V& Put(const K& k, const V& v) { return GetAdd(k) = v; }

    const K& GetKey(int i) const { return keys[i]; }
    void SetKey(int i, const K& k) { keys.Set(i, k); }
    V& operator[](int i) { return values[size_t(i)]; }
    const V& operator[](int i) const { return values[size_t(i)]; }
    V& Top() { return values.back(); }

    V& Insert(int i, const K& k, V v = V()) {
        keys.Insert(i, k);
        return *values.insert(values.begin() + i, std::move(v));
    }
    void Remove(int i, int count = 1) {
        keys.Remove(i, count);
        values.erase(values.begin() + i, values.begin() + i + count);
    }
    // Removes every pair with key k; answers how many there were.
    int RemoveKey(const K& k) {
        int n = 0;
        for (int i = FindLast(k); i >= 0; i = FindLast(k), ++n) Remove(i);
        return n;
    }
    void Trim(int n) {
        if (n >= 0 && n < GetCount()) { keys.Trim(n); values.resize(size_t(n)); }
    }
    void Drop(int n = 1) { Trim(GetCount() - n); }

    const Index<K>& GetIndex() const { return keys; }
    const std::vector<K>& GetKeys() const { return keys.GetKeys(); }
    const std::vector<V>& GetValues() const { return values; }
    typename std::vector<V>::iterator begin() { return values.begin(); }
    typename std::vector<V>::iterator end() { return values.end(); }
    typename std::vector<V>::const_iterator begin() const { return values.begin(); }
    typename std::vector<V>::const_iterator end() const { return values.end(); }

private:
    int Require(const K& k) const {
        int i = Find(k);
        if (i < 0) {
            std::fputs("kit::VectorMap::Get: key not present\n", stderr);
            std::abort();
        }
        return i;
    }

    Index<K> keys;
    std::vector<V> values;
};

}  // namespace kit
