#pragma once
// Chameleon style records: every control's look lives in a record of its own kind, shared by
// address. The skin refills records in place, so controls keep pointers, never copies.
#include <cstdint>
#include <functional>

namespace kit {

using byte = std::uint8_t;

// The header every style record starts with.
template <class T>
struct ChStyle {
    byte status = 0;        // 0 standard, 1 written by the program or the skin
    byte registered = 0;    // 1 for a record the registry re-initialises
    T* standard = nullptr;  // the record's standard copy (itself for a StyleDefault)

    // The record, writable; marks it as changed from the standard.
    T& Write() const {
        T& t = *const_cast<T*>(static_cast<const T*>(this));
        t.status = 1;
        return t;
    }
    void Assign(const T& src) { *static_cast<T*>(this) = src; }
};

// Registers a re-initialisation, run by ChReInitStyles in registration order.
void ChRegisterStyle(std::function<void()> reinit);
// Puts every registered record back to its defaults, in place.
void ChReInitStyles();
int ChStyleCount();

// The skin function: runs after every record was re-initialised, now and on each Ctrl::ReSkin.
void ChSetSkin(void (*skin)());

// The one instance of a default record: made by init on first use, never moved or freed (controls
// may outlive static destruction), and re-initialised in place by ChReInitStyles.
template <class T, void (*Init)(T&)>
T& ChStyleInstance() {
    static T* s = [] {
        T* p = new T;
        auto fill = [p] {
            *p = T();
            Init(*p);
            p->status = 0;
            p->registered = 1;
            p->standard = p;
        };
        fill();
        ChRegisterStyle(fill);
        return p;
    }();
    return *s;
}

}  // namespace kit
