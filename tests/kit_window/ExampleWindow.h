#pragma once
// A small window of the kit: a coloured panel that counts clicks, shows typed text as a bar,
// and a close button; Escape closes it too.
#include "kit/ctrl/TopWindow.h"

namespace kit {

class ExampleWindow : public TopWindow {
public:
    ExampleWindow();

    bool Key(dword key, int count) override;

    // A panel that turns green once clicked.
    class Panel : public Ctrl {
    public:
        void Paint(Draw& w) override;
        void LeftDown(Point p, dword keyflags) override;
        int clicks = 0;
    };
    class CloseButton : public Ctrl {
    public:
        CloseButton() { WantFocus(); }
        void Paint(Draw& w) override;
        void LeftUp(Point p, dword keyflags) override;
        bool Key(dword key, int count) override;
    };

    Panel panel;
    CloseButton close;
    String typed;
};

}  // namespace kit
