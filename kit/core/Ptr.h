#pragma once
#include <memory>
#include "kit/core/Callback.h"

namespace kit {

namespace detail {
struct PteLink {
    bool alive = true;
};
}  // namespace detail

// Base of classes that Ptr may point to: class Foo : public Pte<Foo>. When the object dies,
// every Ptr to it becomes null. GUI-thread objects: Ptr and Pte are not synchronised.
template <class T>
class Pte {
public:
    Pte() = default;
    Pte(const Pte&) {}                           // a copy is another object: its own link
    Pte& operator=(const Pte&) { return *this; }  // keeps this object's link
    ~Pte() {
        if (link) link->alive = false;
    }

    // Shared with every Ptr to this object; created on first use.
    const std::shared_ptr<detail::PteLink>& GetPteLink() const {
        if (!link) link = std::make_shared<detail::PteLink>();
        return link;
    }

private:
    mutable std::shared_ptr<detail::PteLink> link;
};

// A pointer that turns null when its Pte-derived target is destroyed.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) { Assign(p); }
    Ptr& operator=(T* p) { Assign(p); return *this; }
    Ptr& operator=(std::nullptr_t) { Clear(); return *this; }

    T* Get() const { return link && link->alive ? raw : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }
    T* operator~() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Clear() { raw = nullptr; link.reset(); }
    bool IsNullInstance() const { return Get() == nullptr; }

private:
    void Assign(T* p) {
        raw = p;
        if (p) link = p->GetPteLink();
        else link.reset();
    }

    T* raw = nullptr;
    std::shared_ptr<detail::PteLink> link;
};

// pteback(obj, &Class::Method): a callback that does nothing once obj has been destroyed.
template <class O, class R, class... A>
CallbackN<A...> pteback(O* obj, R (O::*m)(A...)) {
    return CallbackN<A...>([p = Ptr<O>(obj), m](A... a) {
        if (O* o = p.Get()) (o->*m)(a...);
    });
}

}  // namespace kit
