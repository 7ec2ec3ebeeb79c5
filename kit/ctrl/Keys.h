#pragma once
// Key codes: the Windows virtual-key number in the low 16 bits with K_DELTA set, or a character
// without it; modifier and release bits above. Stored hot keys keep their numbers (Alt+W = 589911).
#include <cstdint>
#include "kit/core/String.h"

namespace kit {

using dword = std::uint32_t;

enum : dword {
    K_DELTA = 0x010000,
    K_CTRL = 0x020000,
    K_SHIFT = 0x040000,
    K_ALT = 0x080000,
    K_KEYUP = 0x100000,
    K_MOUSEMIDDLE = 0x200000,
    K_MOUSERIGHT = 0x400000,
    K_MOUSELEFT = 0x800000,
    K_MOUSEDOUBLE = 0x1000000,
    K_SHIFT_CTRL = K_SHIFT | K_CTRL,
    K_MODIFIERS = K_CTRL | K_SHIFT | K_ALT,

    K_BACK = 0x08 | K_DELTA,
    K_BACKSPACE = K_BACK,
    K_TAB = 9,
    K_SPACE = 32,
    K_RETURN = 13,
    K_ENTER = K_RETURN,
    K_SHIFT_KEY = 0x10 | K_DELTA,
    K_CTRL_KEY = 0x11 | K_DELTA,
    K_ALT_KEY = 0x12 | K_DELTA,
    K_PAUSE = 0x13 | K_DELTA,
    K_CAPSLOCK = 0x14 | K_DELTA,
    K_ESCAPE = 0x1B | K_DELTA,
    K_PRIOR = 0x21 | K_DELTA,
    K_PAGEUP = K_PRIOR,
    K_NEXT = 0x22 | K_DELTA,
    K_PAGEDOWN = K_NEXT,
    K_END = 0x23 | K_DELTA,
    K_HOME = 0x24 | K_DELTA,
    K_LEFT = 0x25 | K_DELTA,
    K_UP = 0x26 | K_DELTA,
    K_RIGHT = 0x27 | K_DELTA,
    K_DOWN = 0x28 | K_DELTA,
    K_PRINT = 0x2C | K_DELTA,
    K_INSERT = 0x2D | K_DELTA,
    K_DELETE = 0x2E | K_DELTA,
    K_NUMPAD0 = 0x60 | K_DELTA,
    K_MULTIPLY = 0x6A | K_DELTA,
    K_ADD = 0x6B | K_DELTA,
    K_SEPARATOR = 0x6C | K_DELTA,
    K_SUBTRACT = 0x6D | K_DELTA,
    K_DECIMAL = 0x6E | K_DELTA,
    K_DIVIDE = 0x6F | K_DELTA,
    K_F1 = 0x70 | K_DELTA, K_F2, K_F3, K_F4, K_F5, K_F6, K_F7, K_F8, K_F9, K_F10, K_F11, K_F12,
    K_NUMLOCK = 0x90 | K_DELTA,
    K_SCROLL = 0x91 | K_DELTA,

    K_0 = '0' | K_DELTA, K_1, K_2, K_3, K_4, K_5, K_6, K_7, K_8, K_9,
    K_A = 'A' | K_DELTA, K_B, K_C, K_D, K_E, K_F, K_G, K_H, K_I, K_J, K_K, K_L, K_M,
    K_N, K_O, K_P, K_Q, K_R, K_S, K_T, K_U, K_V, K_W, K_X, K_Y, K_Z,

    K_ALT_F4 = K_ALT | K_F4,
    K_ALT_DOWN = K_ALT | K_DOWN,
    K_ALT_UP = K_ALT | K_UP,
    K_CTRL_ENTER = K_CTRL | K_ENTER,
    K_SHIFT_TAB = K_SHIFT | K_TAB,
};

// "Ctrl+Shift+A", "Alt+W", "F1", "Space", "Enter"; empty for 0.
String GetKeyDesc(dword key);

// Windows virtual-key number of a key code, 0 when the code is a character.
inline int GetVirtualKey(dword key) { return (key & K_DELTA) ? int(key & 0xFFFF) : 0; }

}  // namespace kit
