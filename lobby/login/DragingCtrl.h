#pragma once
// A control whose left-button press on its own background (not on a child) starts moving its
// top-level window, so a frameless window can be dragged by its body.
#include "ctrls/ncwindow/NcCtrl.h"

namespace lobby {

template <class T>
class DragingCtrl : public T {
public:
    static constexpr int kMoveCommand = 0xF009;

    void LeftDown(kit::Point p, kit::dword keyflags) override {
        T::LeftDown(p, keyflags);
        ctrls::DragTopWindow(kMoveCommand, this);
    }
};

}  // namespace lobby
