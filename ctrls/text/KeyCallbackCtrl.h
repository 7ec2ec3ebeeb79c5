#pragma once
// An edit (or option) whose keys go first to a callback: every key is handed to WhenKey; Enter
// then runs WhenEnter and is consumed; any other key goes on to the control.
#include "kit/core/Callback.h"
#include "kit/ctrl/Keys.h"

namespace ctrls {

template <class T>
class KeyCallbackCtrl : public T {
public:
    using T::T;

    bool Key(kit::dword key, int count) override {
        WhenKey(key);
        if (key == kit::K_ENTER) {
            WhenEnter();
            return true;
        }
        return T::Key(key, count);
    }

    kit::Callback1<kit::dword> WhenKey;
    kit::Callback WhenEnter;
};

}  // namespace ctrls
