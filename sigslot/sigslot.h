#pragma once
// Single-threaded signals and slots.
//
//   struct Window : sigslot::has_slots<sigslot::single_threaded> { void OnDone(int code); };
//   sigslot::signal1<int> SignalDone;
//   SignalDone.connect(&window, &Window::OnDone);
//   SignalDone(42);
//
// A receiver destroyed first disconnects itself from every signal; a signal destroyed
// first detaches from its receivers. Connecting, disconnecting, destroying a receiver or
// destroying the signal itself from inside a slot is safe; a slot connected during an
// emission is first called by the next emission. Signals and receivers belong to one
// thread: the policy parameter names that and is otherwise ignored.

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace sigslot {

struct single_threaded {};
using multi_threaded_local = single_threaded;  // accepted for source compatibility; not locked
using multi_threaded_global = single_threaded;

class has_slots_base;

namespace detail {

// What a receiver asks of the signals it is connected to.
class signal_link {
public:
    virtual void slot_disconnect(has_slots_base* receiver) = 0;
    virtual void slot_duplicate(const has_slots_base* from, has_slots_base* to) = 0;

protected:
    ~signal_link() = default;
};

}  // namespace detail

// The part of every receiver that tracks the signals it is connected to.
class has_slots_base {
public:
    has_slots_base() = default;
    // A copy is connected to the same signals as the original.
    has_slots_base(const has_slots_base& other) {
        for (detail::signal_link* s : std::vector<detail::signal_link*>(other.senders))
            s->slot_duplicate(&other, this);
    }
    has_slots_base& operator=(const has_slots_base&) { return *this; }  // keeps own connections
    virtual ~has_slots_base() { disconnect_all(); }

    void disconnect_all() {
        std::vector<detail::signal_link*> all;
        all.swap(senders);
        for (detail::signal_link* s : all) s->slot_disconnect(this);
    }

    // Bookkeeping called by signals only.
    void signal_connect(detail::signal_link* s) {
        if (std::find(senders.begin(), senders.end(), s) == senders.end()) senders.push_back(s);
    }
    void signal_disconnect(detail::signal_link* s) {
        senders.erase(std::remove(senders.begin(), senders.end(), s), senders.end());
    }

private:
    std::vector<detail::signal_link*> senders;
};

template <class mt_policy = single_threaded>
class has_slots : public has_slots_base {};

namespace detail {

// One connection's call: a receiver and its method, re-targetable to a copy of the receiver.
template <class... Args>
class slot_call {
public:
    virtual ~slot_call() = default;
    virtual void call(Args... a) = 0;
    virtual std::unique_ptr<slot_call> retarget(has_slots_base* receiver) const = 0;
};

// Keeps the receiver as its has_slots part and turns it back into Obj only when called, so
// a receiver whose copy is still being constructed can already be re-targeted to.
template <class Obj, class Method, class... Args>
class member_call final : public slot_call<Args...> {
public:
    member_call(has_slots_base* receiver, Method method) : receiver(receiver), method(method) {}
    void call(Args... a) override { (static_cast<Obj*>(receiver)->*method)(a...); }
    std::unique_ptr<slot_call<Args...>> retarget(has_slots_base* to) const override {
        return std::make_unique<member_call>(to, method);
    }

private:
    has_slots_base* receiver;
    Method method;
};

template <class... Args>
class signal_impl : public signal_link {
public:
    signal_impl() = default;
    signal_impl(const signal_impl& other) { copy_from(other); }
    signal_impl& operator=(const signal_impl& other) {
        if (this != &other) {
            disconnect_all();
            copy_from(other);
        }
        return *this;
    }
    ~signal_impl() { disconnect_all(); }

    // Connects obj's method; obj must derive from has_slots. The method may be declared in
    // a base of obj's class.
    template <class Obj, class C, class R, class... P>
    void connect(Obj* obj, R (C::*method)(P...)) {
        check<Obj, C>();
        add(obj, std::make_unique<member_call<Obj, R (C::*)(P...), Args...>>(obj, method));
    }
    template <class Obj, class C, class R, class... P>
    void connect(Obj* obj, R (C::*method)(P...) const) {
        check<Obj, C>();
        add(obj, std::make_unique<member_call<Obj, R (C::*)(P...) const, Args...>>(obj, method));
    }

    // Removes every connection to obj.
    void disconnect(has_slots_base* obj) {
        if (remove_receiver(obj)) obj->signal_disconnect(this);
    }

    void disconnect_all() {
        std::vector<std::shared_ptr<connection>> all;
        all.swap(connections);
        for (const auto& c : all) {
            c->alive = false;
            c->receiver->signal_disconnect(this);
        }
    }

    bool is_empty() const { return connections.empty(); }
    std::size_t connection_count() const { return connections.size(); }

    void emit(Args... a) const {
        // The snapshot keeps the list stable if a slot changes it or destroys this signal;
        // `alive` tells which of the snapshot's connections still hold.
        const std::vector<std::shared_ptr<connection>> snapshot = connections;
        for (const auto& c : snapshot)
            if (c->alive) c->slot->call(a...);
    }
    void operator()(Args... a) const { emit(a...); }

    void slot_disconnect(has_slots_base* receiver) override { remove_receiver(receiver); }
    void slot_duplicate(const has_slots_base* from, has_slots_base* to) override {
        std::vector<std::shared_ptr<connection>> originals;
        for (const auto& c : connections)
            if (c->receiver == from) originals.push_back(c);
        for (const auto& c : originals) add(to, c->slot->retarget(to));
    }

private:
    struct connection {
        has_slots_base* receiver;
        std::unique_ptr<slot_call<Args...>> slot;
        bool alive = true;
    };

    template <class Obj, class C>
    static void check() {
        static_assert(std::is_base_of_v<has_slots_base, Obj>, "receiver must derive from sigslot::has_slots");
        static_assert(std::is_base_of_v<C, Obj>, "method must belong to the receiver's class");
    }

    void copy_from(const signal_impl& other) {
        for (const auto& c : other.connections) add(c->receiver, c->slot->retarget(c->receiver));
    }

    void add(has_slots_base* receiver, std::unique_ptr<slot_call<Args...>> slot) {
        connections.push_back(std::make_shared<connection>(connection{receiver, std::move(slot)}));
        receiver->signal_connect(this);
    }

    bool remove_receiver(has_slots_base* receiver) {
        bool found = false;
        for (const auto& c : connections)
            if (c->receiver == receiver) {
                c->alive = false;
                found = true;
            }
        if (found)
            connections.erase(std::remove_if(connections.begin(), connections.end(),
                                             [](const auto& c) { return !c->alive; }),
                              connections.end());
        return found;
    }

    std::vector<std::shared_ptr<connection>> connections;
};

}  // namespace detail

template <class mt_policy = single_threaded>
class signal0 : public detail::signal_impl<> {};

template <class A1, class mt_policy = single_threaded>
class signal1 : public detail::signal_impl<A1> {};

template <class A1, class A2, class mt_policy = single_threaded>
class signal2 : public detail::signal_impl<A1, A2> {};

template <class A1, class A2, class A3, class mt_policy = single_threaded>
class signal3 : public detail::signal_impl<A1, A2, A3> {};

template <class A1, class A2, class A3, class A4, class mt_policy = single_threaded>
class signal4 : public detail::signal_impl<A1, A2, A3, A4> {};

template <class A1, class A2, class A3, class A4, class A5, class mt_policy = single_threaded>
class signal5 : public detail::signal_impl<A1, A2, A3, A4, A5> {};

}  // namespace sigslot
