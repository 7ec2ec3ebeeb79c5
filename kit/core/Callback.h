#pragma once
#include <functional>
#include <memory>
#include <tuple>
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
template <class P1, class P2, class P3, class P4> using Callback4 = CallbackN<P1, P2, P3, P4>;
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
namespace detail {
// A callback taking the method's first parameters, the last ones bound to stored values.
template <class Params, class O, class M, class... B, size_t... I>
auto BindLast(O* obj, M m, std::index_sequence<I...>, B... bound) {
    using Cb = CallbackN<std::tuple_element_t<I, Params>...>;
    return Cb([obj, m, bound...](std::tuple_element_t<I, Params>... a) { (obj->*m)(a..., bound...); });
}
template <class Params, size_t K>
using LastParam = std::decay_t<std::tuple_element_t<std::tuple_size_v<Params> - K, Params>>;
}  // namespace detail

// callback1(obj, &Class::Method, arg): binds the method's last argument; the callback takes
// the others. The argument is stored as the parameter's plain type.
template <class O, class R, class... A, class P>
auto callback1(O* obj, R (O::*m)(A...), P&& p) {
    static_assert(sizeof...(A) >= 1, "the method needs a parameter to bind");
    using Params = std::tuple<A...>;
    return detail::BindLast<Params>(obj, m, std::make_index_sequence<sizeof...(A) - 1>(),
                                    detail::LastParam<Params, 1>(std::forward<P>(p)));
}

// callback2(obj, &Class::Method, a, b): binds the method's last two arguments.
template <class O, class R, class... A, class P, class Q>
auto callback2(O* obj, R (O::*m)(A...), P&& p, Q&& q) {
    static_assert(sizeof...(A) >= 2, "the method needs two parameters to bind");
    using Params = std::tuple<A...>;
    return detail::BindLast<Params>(obj, m, std::make_index_sequence<sizeof...(A) - 2>(),
                                    detail::LastParam<Params, 2>(std::forward<P>(p)),
                                    detail::LastParam<Params, 1>(std::forward<Q>(q)));
}

// Proxy(cb): calls whatever cb holds at the time of the call (cb must outlive the proxy).
template <class... A>
CallbackN<A...> Proxy(const CallbackN<A...>& cb) {
    return CallbackN<A...>([&cb](A... a) { cb(a...); });
}

}  // namespace kit

#define THISBACK2(m, a, b) ::kit::callback2(this, &CLASSNAME::m, a, b)
#define THISBACK(m) ::kit::callback(this, &CLASSNAME::m)
#define THISBACK1(m, a) ::kit::callback1(this, &CLASSNAME::m, a)
