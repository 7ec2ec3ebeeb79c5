#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
#include "kit/core/Callback.h"
#include "kit/core/Null.h"
#include "kit/core/TimeCallback.h"

namespace qvbase {

// A lock policy that locks nothing, for tables used on one thread.
struct DummyMutex {
    void lock() {}
    void unlock() {}
};

// A counted cache entry: holders AddRef and Release it.
template <class V>
class CachedData {
public:
    virtual ~CachedData() { delete value; }
    virtual void Release() = 0;
    virtual void AddRef() = 0;
    V* value = nullptr;
};

// A handle on a cache entry: one count while it exists.
template <class V>
class CacheRef {
public:
    CacheRef() = default;
    // Takes over one count the caller already holds.
    static CacheRef Adopt(CachedData<V>* d) {
        CacheRef r;
        r.data = d;
        return r;
    }
    CacheRef(const CacheRef& o) : data(o.data) {
        if (data) data->AddRef();
    }
    CacheRef(CacheRef&& o) noexcept : data(o.data) { o.data = nullptr; }
    CacheRef& operator=(CacheRef o) {
        std::swap(data, o.data);
        return *this;
    }
    ~CacheRef() {
        if (data) data->Release();
    }
    V* operator->() const { return data->value; }
    V& operator*() const { return *data->value; }
    explicit operator bool() const { return data != nullptr; }
    CachedData<V>* Get() const { return data; }

private:
    CachedData<V>* data = nullptr;
};

// Entries keyed by a value, counted by their holders, dropped when nobody holds them.
template <class K, class V, class Hash = std::hash<K>, class Lock = DummyMutex>
class CacheManager : kit::NoCopy {
public:
    class Data : public CachedData<V> {
    public:
        Data(const K& k, CacheManager* m) : key(k), manager(m) {}
        void AddRef() override { ++count; }
        void Release() override {
            if (--count > 0) return;
            if (manager)
                manager->OnUnused(this);
            else
                delete this;
        }
        K key;
        CacheManager* manager;
        std::atomic<long> count{0};
    };

    kit::Callback1<const K&> WhenEvicted;

    CacheManager() = default;
    virtual ~CacheManager() {
        for (auto& [key, d] : table) {
            if (d->count < 1)
                delete d;
            else
                d->manager = nullptr;  // the last Release deletes it
        }
    }

    // The key's entry with one more count; created when missing.
    Data* GetOrCreate(const K& key) {
        std::lock_guard<Lock> hold(lock);
        auto it = table.find(key);
        Data* d;
        if (it != table.end()) {
            d = it->second;
        } else {
            d = new Data(key, this);
            d->value = CreateValue(key);
            table.emplace(key, d);
        }
        d->AddRef();
        return d;
    }
    bool Has(const K& key) const { return table.count(key) > 0; }
    size_t GetCount() const { return table.size(); }

protected:
    virtual void OnUnused(Data* d) {
        if (d->count < 1) Drop(d->key);
    }
    virtual V* CreateValue(const K&) { return new V; }

    // Removes the key's entry when nobody holds it, telling WhenEvicted.
    void Drop(const K& key) {
        auto it = table.find(key);
        if (it == table.end() || it->second->count >= 1) return;
        Data* d = it->second;
        table.erase(it);
        WhenEvicted(key);
        delete d;
    }

    std::unordered_map<K, Data*, Hash> table;
    Lock lock;
};

// A CacheManager that drops unheld entries only after a delay: every entry that loses its
// last holder pushes one sweep back to `delay` ms later; entries held again by then stay.
template <class K, class V, class Hash = std::hash<K>, class Lock = DummyMutex>
class CacheManagerDelayDelete : public CacheManager<K, V, Hash, Lock> {
    using Base = CacheManager<K, V, Hash, Lock>;

public:
    explicit CacheManagerDelayDelete(int delayMs = 1000) : delay(delayMs) {}
    ~CacheManagerDelayDelete() override { kit::KillTimeCallback(this); }

protected:
    void OnUnused(typename Base::Data* d) override {
        pending.push_back(d->key);
        kit::KillSetTimeCallback(delay, [this] { Sweep(); }, this);
    }
    void Sweep() {
        std::vector<K> keys;
        keys.swap(pending);
        for (const K& key : keys) this->Drop(key);
    }

    std::vector<K> pending;
    int delay;
};

}  // namespace qvbase
