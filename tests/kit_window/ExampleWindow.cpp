/*
 * Builds the small window and handles its input. Escape and the close button both end in
 * WhenClose, while typed characters collect in a string that the panel fetches from its top window
 * when it paints. Whatever changes the string or the click count must call Refresh, or the screen
 * keeps the old picture.
 */
#include "tests/kit_window/ExampleWindow.h"
#include "kit/draw/Draw.h"

namespace kit {

ExampleWindow::ExampleWindow() {
    Title("Example");
    FrameLess();
    SetRect(100, 100, 240, 160);
    // In the 240 x 160 window the panel covers (10, 10) to (230, 110) and the button (170, 120) to
    // (230, 150); tests click and read pixels by these places.
    Add(panel.HSizePos(10, 10).VSizePos(10, 50));
    Add(close.RightPos(10, 60).BottomPos(10, 30));
    close.WhenAction = [this] { WhenClose(); };
}

bool ExampleWindow::Key(dword key, int count) {
    if (key == K_ESCAPE) {
        WhenClose();
        return true;
    }
    // Stores one byte per character: a code of 128 or more, such as 233, becomes '?'.
    if (key >= 32 && key < K_DELTA) {
        typed.Cat(char(key < 128 ? key : '?'));
        Refresh();
        return true;
    }
    return TopWindow::Key(key, count);
}

// The cast gives null when a panel sits in some other top window, as in several tests; it then
// paints its colour without blocks.
void ExampleWindow::Panel::Paint(Draw& w) {
    w.DrawRect(GetSize(), clicks ? Color(0, 200, 0) : Color(0, 0, 200));
    // One white block per character typed into the example window.
    if (auto* win = dynamic_cast<ExampleWindow*>(GetTopCtrl()))
        for (int i = 0; i < win->typed.GetLength() && i < 20; ++i) w.DrawRect(4 + i * 8, 4, 6, 6, White());
}

void ExampleWindow::Panel::LeftDown(Point, dword) {
    ++clicks;
    Refresh();
}

void ExampleWindow::CloseButton::Paint(Draw& w) {
    w.DrawRect(GetSize(), Color(200, 0, 0));
    if (HasFocus()) DrawFocus(w, Rect(GetSize()).Deflated(2), White());
}

// A release outside the button does nothing, so a press can be taken back by dragging away.
void ExampleWindow::CloseButton::LeftUp(Point p, dword) {
    if (Rect(GetSize()).Contains(p)) Action();
}

bool ExampleWindow::CloseButton::Key(dword key, int) {
    if (key == K_SPACE || key == K_ENTER) {
        Action();
        return true;
    }
    return false;
}

}  // namespace kit
