/*
 * Translates between X key symbols and the kit's virtual key codes in both directions. Letters,
 * digits, the keypad digits and F-keys are computed from their ranges, and the rest is searched in
 * one table that both directions share. Several symbols can map to one code, so a round trip need
 * not give back the symbol it started from.
 */
#include "kit/host/KeyMap.h"
#include <gdk/gdkkeysyms.h>

namespace kit::host {

namespace {
struct KeyPair {
    unsigned keysym;
    int vk;
};

// Keys other than letters, digits and F-keys; the first entry of a virtual key is the one
// VirtualKeyToKeysym answers.
constexpr KeyPair kKeys[] = {
    {GDK_KEY_BackSpace, 0x08}, {GDK_KEY_Tab, 0x09}, {GDK_KEY_ISO_Left_Tab, 0x09}, {GDK_KEY_Return, 0x0D},
    {GDK_KEY_KP_Enter, 0x0D}, {GDK_KEY_Shift_L, 0x10}, {GDK_KEY_Shift_R, 0x10}, {GDK_KEY_Control_L, 0x11},
    {GDK_KEY_Control_R, 0x11}, {GDK_KEY_Alt_L, 0x12}, {GDK_KEY_Alt_R, 0x12}, {GDK_KEY_Meta_L, 0x12},
    {GDK_KEY_Meta_R, 0x12}, {GDK_KEY_ISO_Level3_Shift, 0x12}, {GDK_KEY_Pause, 0x13}, {GDK_KEY_Caps_Lock, 0x14},
    {GDK_KEY_Escape, 0x1B}, {GDK_KEY_space, 0x20}, {GDK_KEY_Page_Up, 0x21}, {GDK_KEY_KP_Page_Up, 0x21},
    {GDK_KEY_Page_Down, 0x22}, {GDK_KEY_KP_Page_Down, 0x22}, {GDK_KEY_End, 0x23}, {GDK_KEY_KP_End, 0x23},
    {GDK_KEY_Home, 0x24}, {GDK_KEY_KP_Home, 0x24}, {GDK_KEY_Left, 0x25}, {GDK_KEY_KP_Left, 0x25},
    {GDK_KEY_Up, 0x26}, {GDK_KEY_KP_Up, 0x26}, {GDK_KEY_Right, 0x27}, {GDK_KEY_KP_Right, 0x27},
    {GDK_KEY_Down, 0x28}, {GDK_KEY_KP_Down, 0x28}, {GDK_KEY_Print, 0x2C}, {GDK_KEY_Insert, 0x2D},
    {GDK_KEY_KP_Insert, 0x2D}, {GDK_KEY_Delete, 0x2E}, {GDK_KEY_KP_Delete, 0x2E}, {GDK_KEY_KP_Begin, 0x0C},
    {GDK_KEY_Super_L, 0x5B}, {GDK_KEY_Super_R, 0x5C}, {GDK_KEY_Menu, 0x5D},
    {GDK_KEY_KP_Multiply, 0x6A}, {GDK_KEY_KP_Add, 0x6B}, {GDK_KEY_KP_Separator, 0x6C},
    {GDK_KEY_KP_Subtract, 0x6D}, {GDK_KEY_KP_Decimal, 0x6E}, {GDK_KEY_KP_Divide, 0x6F},
    {GDK_KEY_Num_Lock, 0x90}, {GDK_KEY_Scroll_Lock, 0x91},
    {GDK_KEY_semicolon, 0xBA}, {GDK_KEY_equal, 0xBB}, {GDK_KEY_comma, 0xBC}, {GDK_KEY_minus, 0xBD},
    {GDK_KEY_period, 0xBE}, {GDK_KEY_slash, 0xBF}, {GDK_KEY_grave, 0xC0}, {GDK_KEY_bracketleft, 0xDB},
    {GDK_KEY_backslash, 0xDC}, {GDK_KEY_bracketright, 0xDD}, {GDK_KEY_apostrophe, 0xDE},
};
}  // namespace

int KeysymToVirtualKey(unsigned k) {
    // Both cases give the capital's code, so a and A are each 0x41; Shift is not part of a virtual
    // key.
    if (k >= GDK_KEY_a && k <= GDK_KEY_z) return int('A' + (k - GDK_KEY_a));
    if (k >= GDK_KEY_A && k <= GDK_KEY_Z) return int('A' + (k - GDK_KEY_A));
    if (k >= GDK_KEY_0 && k <= GDK_KEY_9) return int('0' + (k - GDK_KEY_0));
    // Keypad digits keep codes apart from the main row: keypad 7 gives 0x67, the main 7 gives
    // 0x37.
    if (k >= GDK_KEY_KP_0 && k <= GDK_KEY_KP_9) return int(0x60 + (k - GDK_KEY_KP_0));
    if (k >= GDK_KEY_F1 && k <= GDK_KEY_F24) return int(0x70 + (k - GDK_KEY_F1));
    for (const auto& p : kKeys)
        if (p.keysym == k) return p.vk;
    // Zero means no virtual key; the GTK key handler tests for it before it reports a key.
    return 0;
}

unsigned VirtualKeyToKeysym(int vk) {
    // Answers the lower-case symbol, the one the key gives without Shift.
    if (vk >= 'A' && vk <= 'Z') return GDK_KEY_a + unsigned(vk - 'A');
    if (vk >= '0' && vk <= '9') return GDK_KEY_0 + unsigned(vk - '0');
    if (vk >= 0x60 && vk <= 0x69) return GDK_KEY_KP_0 + unsigned(vk - 0x60);
    // Covers F1 to F24, as 0x87 is 0x70 plus 23.
    if (vk >= 0x70 && vk <= 0x87) return GDK_KEY_F1 + unsigned(vk - 0x70);
    // The first match wins, so table order matters: 0x0D answers Return rather than the keypad's
    // Enter, and 0x12 the left Alt.
    for (const auto& p : kKeys)
        if (p.vk == vk) return p.keysym;
    return 0;
}

}  // namespace kit::host
