/*
 * Checks the key tables in both directions: a hand-picked list pins single keysyms to their
 * numbers, and a sweep from 1 to 255 takes each number to a keysym and back.
 */
#include "kit/host/KeyMap.h"
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

namespace kit::host {
namespace {

TEST(KeyMap, KeysymsMapToWindowsVirtualKeys) {
    struct {
        unsigned keysym;
        int vk;
    } cases[] = {
        {GDK_KEY_a, 'A'}, {GDK_KEY_W, 'W'}, {GDK_KEY_0, '0'}, {GDK_KEY_9, '9'}, {GDK_KEY_F1, 0x70},
        {GDK_KEY_F12, 0x7B}, {GDK_KEY_Return, 0x0D}, {GDK_KEY_KP_Enter, 0x0D}, {GDK_KEY_Escape, 0x1B},
        {GDK_KEY_BackSpace, 0x08}, {GDK_KEY_Tab, 0x09}, {GDK_KEY_ISO_Left_Tab, 0x09}, {GDK_KEY_space, 0x20},
        {GDK_KEY_Delete, 0x2E}, {GDK_KEY_Left, 0x25}, {GDK_KEY_Down, 0x28}, {GDK_KEY_KP_0, 0x60},
        {GDK_KEY_KP_Add, 0x6B}, {GDK_KEY_Shift_L, 0x10}, {GDK_KEY_Control_R, 0x11}, {GDK_KEY_Alt_L, 0x12},
        {GDK_KEY_comma, 0xBC}, {GDK_KEY_bracketleft, 0xDB}, {GDK_KEY_exclam, 0}, {0x4e2d /* CJK */, 0},
    };
    for (auto& c : cases) EXPECT_EQ(KeysymToVirtualKey(c.keysym), c.vk) << std::hex << c.keysym;
}

TEST(KeyMap, EveryVirtualKeyMapsBackToAKeysymOfItself) {
    for (int vk = 1; vk < 0x100; ++vk) {
        unsigned keysym = VirtualKeyToKeysym(vk);
        // Numbers without a keysym give 0 and are skipped, so the sweep proves consistency, not
        // coverage. The opposite trip can lose detail: Return and KP_Enter both give 0x0D, which
        // leads back to one keysym.
        if (keysym) {
            EXPECT_EQ(KeysymToVirtualKey(keysym), vk) << vk;
        }
    }
    EXPECT_EQ(VirtualKeyToKeysym('W'), unsigned(GDK_KEY_w));  // the boss key Alt+W grabs "w"
    EXPECT_EQ(VirtualKeyToKeysym(0xFF), 0u);
}

}  // namespace
}  // namespace kit::host
