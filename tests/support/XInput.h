#pragma once
// Input as a user gives it, sent with XTEST on a connection of the caller's own: pointer moves
// and clicks, keys pressed with others held, typed text. Each call returns once the server has
// taken the events. Users link X11 (with XTEST).

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

namespace testsupport {

inline void XMovePointer(Display* dpy, int x, int y) {
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, CurrentTime);
    XSync(dpy, False);
}

inline void XButton(Display* dpy, unsigned button, bool down) {
    XTestFakeButtonEvent(dpy, button, down, CurrentTime);
    XSync(dpy, False);
}

// Moves the pointer to x, y (root coordinates) and presses and lets go of the button there.
inline void XClick(Display* dpy, int x, int y, unsigned button = 1) {
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, CurrentTime);
    XTestFakeButtonEvent(dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(dpy, button, False, CurrentTime);
    XSync(dpy, False);
}

// Presses and lets go of key while the held keys (modifiers) are down.
inline void XPressKey(Display* dpy, KeySym key, const std::vector<KeySym>& held = {}) {
    for (KeySym m : held) XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, m), True, CurrentTime);
    KeyCode code = XKeysymToKeycode(dpy, key);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    for (auto m = held.rbegin(); m != held.rend(); ++m)
        XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, *m), False, CurrentTime);
    XSync(dpy, False);
}

// The key of an ASCII letter, digit or punctuation mark of names, paths and passwords.
inline KeySym KeySymOfChar(char c) {
    switch (c) {
        case '/': return XK_slash;
        case '.': return XK_period;
        case '-': return XK_minus;
        case '_': return XK_underscore;
        case '@': return XK_at;
        case ' ': return XK_space;
        default: return KeySym(static_cast<unsigned char>(c));
    }
}

// Types ASCII text, holding Shift for the characters the keyboard gives only with it.
inline void XTypeText(Display* dpy, const std::string& ascii) {
    for (char c : ascii) {
        KeySym sym = KeySymOfChar(c);
        bool shifted = XkbKeycodeToKeysym(dpy, XKeysymToKeycode(dpy, sym), 0, 0) != sym;
        XPressKey(dpy, sym, shifted ? std::vector<KeySym>{XK_Shift_L} : std::vector<KeySym>{});
    }
}

}  // namespace testsupport
