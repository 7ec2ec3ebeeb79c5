#pragma once
#include <functional>
#include <memory>
#include <utility>
#include "kit/core/Null.h"

namespace kit {

// A nullable, copyable action. Calling an empty one does nothing. `a << b` chains b after a.
template <class... A>
class CallbackN {
public:
    CallbackN() = default;
    CallbackN(Nuller) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, CallbackN>>>
    CallbackN(F f) : fn(std::move(f)) {}

    void operator()(A... a) const {
        if (fn) fn(a...);
    }
    explicit operator bool() const { return static_cast<bool>(fn); }
    void Clear() { fn = nullptr; }
    bool IsNullInstance() const { return !fn; }

    CallbackN& operator<<(CallbackN next) {
        if (!next) return *this;
        if (!fn) { fn = std::move(next.fn); return *this; }
        fn = [first = std::move(fn), second = std::move(next.fn)](A... a) { first(a...); second(a...); };
        return *this;
    }

private:
    std::function<void(A...)> fn;
};

using Callback = CallbackN<>;
template <class P1> using Callback1 = CallbackN<P1>;
template <class P1, class P2> using Callback2 = CallbackN<P1, P2>;
template <class P1, class P2, class P3> using Callback3 = CallbackN<P1, P2, P3>;
template <class... A> using Event = CallbackN<A...>;

// A nullable predicate; an empty Gate answers false.
template <class... A>
class Gate {
public:
    Gate() = default;
    Gate(Nuller) {}
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, Gate>>>
    Gate(F f) : fn(std::move(f)) {}
    bool operator()(A... a) const { return fn ? fn(a...) : false; }
    explicit operator bool() const { return static_cast<bool>(fn); }
    void Clear() { fn = nullptr; }

private:
    std::function<bool(A...)> fn;
};

// callback(obj, &Class::Method): binds a member function to an object.
template <class O, class R, class... A>
CallbackN<A...> callback(O* obj, R (O::*m)(A...)) {
    return CallbackN<A...>([obj, m](A... a) { (obj->*m)(a...); });
}
template <class O, class R, class... A>
CallbackN<A...> callback(const O* obj, R (O::*m)(A...) const) {
    return CallbackN<A...>([obj, m](A... a) { (obj->*m)(a...); });
}
// callback1(obj, &Class::Method, arg): binds the method's last argument too.
template <class O, class R, class... A, class P>
CallbackN<A...> callback1(O* obj, R (O::*m)(A..., P), P p) {
    return CallbackN<A...>([obj, m, p](A... a) { (obj->*m)(a..., p); });
}

}  // namespace kit

#define THISBACK(m) ::kit::callback(this, &CLASSNAME::m)
#define THISBACK1(m, a) ::kit::callback1(this, &CLASSNAME::m, a)
