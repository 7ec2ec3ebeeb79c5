#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace kit {

// A std::vector with the kit's members. Adding may move elements (references do not survive it).
template <class T>
class Vector : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;
    Vector() = default;
    Vector(Base&& v) : Base(std::move(v)) {}
    Vector(const Base& v) : Base(v) {}

    int GetCount() const { return int(this->size()); }
    bool IsEmpty() const { return this->empty(); }
    void Clear() { this->clear(); }
    T& Add() { return this->emplace_back(); }
    T& Add(const T& x) { return this->emplace_back(x); }
    T& Add(T&& x) { return this->emplace_back(std::move(x)); }
    T& Insert(int i, T x) { return *Base::insert(this->begin() + i, std::move(x)); }
    void Remove(int i, int count = 1) { this->erase(this->begin() + i, this->begin() + i + count); }
    void SetCount(int n) { this->resize(size_t(n)); }
    void Trim(int n) { if (n >= 0 && size_t(n) < this->size()) this->resize(size_t(n)); }
    T& Top() { return this->back(); }
    const T& Top() const { return this->back(); }
    T Pop() { T x = std::move(this->back()); this->pop_back(); return x; }
    void Drop(int n = 1) { Trim(GetCount() - n); }
    // Index of the first element equal to x, or -1.
    int Find(const T& x, int from = 0) const {
        for (int i = from < 0 ? 0 : from; i < GetCount(); ++i)
            if ((*this)[size_t(i)] == x) return i;
        return -1;
    }
};

// Owns its elements through pointers, so references stay valid while others are added or removed
// and an element may be of a class derived from T.
template <class T>
class Array {
    using Items = std::vector<std::unique_ptr<T>>;

public:
    template <class It>
    class Iter {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = std::remove_reference_t<decltype(**std::declval<It>())>;
        Iter() = default;
        explicit Iter(It it) : it(it) {}
        value_type& operator*() const { return **it; }
        value_type* operator->() const { return it->get(); }
        Iter& operator++() { ++it; return *this; }
        Iter operator++(int) { Iter r = *this; ++it; return r; }
        bool operator==(const Iter& b) const { return it == b.it; }

    private:
        It it{};
    };
    using iterator = Iter<typename Items::iterator>;
    using const_iterator = Iter<typename Items::const_iterator>;

    Array() = default;
    Array(Array&&) = default;
    Array& operator=(Array&&) = default;

    int GetCount() const { return int(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    void Clear() { items.clear(); }
    T& Add() { return *items.emplace_back(std::make_unique<T>()); }
    T& Add(const T& x) { return *items.emplace_back(std::make_unique<T>(x)); }
    T& Add(T&& x) { return *items.emplace_back(std::make_unique<T>(std::move(x))); }
    // Takes ownership of a heap object.
    T& Add(T* owned) { return *items.emplace_back(owned); }
    template <class D, class... A>
    D& Create(A&&... a) {
        auto p = std::make_unique<D>(std::forward<A>(a)...);
        D& r = *p;
        items.emplace_back(std::move(p));
        return r;
    }
    T& Insert(int i, T* owned) { return **items.emplace(items.begin() + i, owned); }
    void Remove(int i, int count = 1) { items.erase(items.begin() + i, items.begin() + i + count); }
    // Gives up ownership of element i and removes it from the array.
    T* Detach(int i) {
        T* p = items[size_t(i)].release();
        items.erase(items.begin() + i);
        return p;
    }
    T& operator[](int i) { return *items[size_t(i)]; }
    const T& operator[](int i) const { return *items[size_t(i)]; }
    T& Top() { return *items.back(); }
    int GetIndex(const T* p) const {
        for (int i = 0; i < GetCount(); ++i)
            if (items[size_t(i)].get() == p) return i;
        return -1;
    }

    iterator begin() { return iterator(items.begin()); }
    iterator end() { return iterator(items.end()); }
    const_iterator begin() const { return const_iterator(items.begin()); }
    const_iterator end() const { return const_iterator(items.end()); }

private:
    Items items;
};

}  // namespace kit
