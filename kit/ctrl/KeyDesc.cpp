#include <cstdio>
#include "kit/core/WString.h"
#include "kit/ctrl/Keys.h"

namespace kit {

String GetKeyDesc(dword key) {
    String desc;
    if (key == 0) return desc;
    if (key & K_CTRL) desc += "Ctrl+";
    if (key & K_ALT) desc += "Alt+";
    if (key & K_SHIFT) desc += "Shift+";
    if (key & K_KEYUP) desc += "UP ";
    key &= ~dword(K_CTRL | K_ALT | K_SHIFT | K_KEYUP);
    if (key < K_DELTA && key > 32) {
        AppendUtf8(desc, char32_t(key));
        return desc;
    }
    if (key >= K_NUMPAD0 && key <= K_NUMPAD0 + 9) return desc + "Num " + char('0' + key - K_NUMPAD0);
    if (key >= K_0 && key <= K_9) return desc + char('0' + key - K_0);
    if (key >= K_A && key <= K_Z) return desc + char('A' + key - K_A);
    if (key >= K_F1 && key <= K_F1 + 23) return desc + "F" + std::to_string(key - K_F1 + 1);
    static const struct {
        dword key;
        const char* name;
    } names[] = {
        {K_TAB, "Tab"}, {K_SPACE, "Space"}, {K_RETURN, "Enter"}, {0x0D | K_DELTA, "Enter"},
        {0x09 | K_DELTA, "Tab"}, {0x20 | K_DELTA, "Space"},
        {K_BACKSPACE, "Backspace"}, {K_CAPSLOCK, "Caps Lock"}, {K_ESCAPE, "Esc"},
        {K_PAGEUP, "Page Up"}, {K_PAGEDOWN, "Page Down"}, {K_END, "End"}, {K_HOME, "Home"},
        {K_LEFT, "Left"}, {K_UP, "Up"}, {K_RIGHT, "Right"}, {K_DOWN, "Down"}, {K_INSERT, "Insert"},
        {K_DELETE, "Delete"}, {K_PAUSE, "Pause"}, {K_PRINT, "Print"}, {K_NUMLOCK, "Num Lock"},
        {K_SCROLL, "Scroll Lock"}, {K_MULTIPLY, "Num[*]"}, {K_ADD, "Num[+]"}, {K_SUBTRACT, "Num[-]"},
        {K_DIVIDE, "Num[/]"}, {K_DECIMAL, "Num[.]"}, {K_SEPARATOR, "Num[,]"},
        {K_ALT_KEY, "Alt"}, {K_SHIFT_KEY, "Shift"}, {K_CTRL_KEY, "Ctrl"},
        {0xBA | K_DELTA, ";"}, {0xBB | K_DELTA, "="}, {0xBC | K_DELTA, ","}, {0xBD | K_DELTA, "-"},
        {0xBE | K_DELTA, "."}, {0xBF | K_DELTA, "/"}, {0xC0 | K_DELTA, "`"}, {0xDB | K_DELTA, "["},
        {0xDC | K_DELTA, "\\"}, {0xDD | K_DELTA, "]"}, {0xDE | K_DELTA, "'"},
    };
    for (const auto& n : names)
        if (n.key == key) return desc + n.name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", unsigned(key));
    return desc + "?" + buf;
}

}  // namespace kit
