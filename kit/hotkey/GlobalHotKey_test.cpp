/*
 * Checks hot keys against a running X server: fake key presses go in through XTest on a separate
 * connection, and the GLib loop is run so that the grabs can deliver their callbacks. Tests count
 * callbacks to see which presses arrived. Lock state and keyboard mapping belong to the server,
 * not to a test, so a test that changes them puts them back. The display tests skip without a
 * display; splitting key codes needs none.
 */
#include "kit/hotkey/GlobalHotKey.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/GLibPump.h"

#include <glib.h>
#include <gtest/gtest.h>
// Xlib after gtest: its macros (None, Bool) clash with gtest's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

using kit::GlobalHotKey;

// Both codes carry the 0x10000 bit, which SplitHotKey ignores: 0x80000 + 0x10000 + 0x57 is Alt+W.
constexpr kit::dword kAltW = 589911;     // 0x90057
constexpr kit::dword kCtrlShiftQ = 0x70051;

TEST(SplitHotKey, StoredCodesGiveModifiersAndKey) {
    struct Case {
        kit::dword key;
        unsigned modifiers;
        int vk;
    } cases[] = {
        {kAltW, 8, 'W'},                 // Mod1
        {kCtrlShiftQ, 4 | 1, 'Q'},       // Control | Shift
        {0x190057, 8, 'W'},              // the key-up bit and others are ignored
        {0x10070, 0, 0x70},              // F1 alone
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        kit::HotKeyCombo combo = kit::SplitHotKey(c.key);
        EXPECT_EQ(combo.modifiers, c.modifiers) << std::hex << c.key;
        EXPECT_EQ(combo.virtualKey, c.vk) << std::hex << c.key;
    }
}

// Types as a user would, through its own connection. The taps need an open display, so test the
// object with operator bool first.
class Keyboard {
public:
    Keyboard() : dpy(XOpenDisplay(nullptr)) {}
    ~Keyboard() {
        if (dpy) XCloseDisplay(dpy);
    }
    explicit operator bool() const { return dpy != nullptr; }
    Display* operator*() const { return dpy; }

    void TapCode(KeyCode code, std::initializer_list<KeySym> held = {}) {
        // Modifiers go down before the key and come up after it, so the server sees the key press
        // with them held.
        for (KeySym m : held) XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, m), True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        for (KeySym m : held) XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, m), False, CurrentTime);
        // Returns once the server has processed the fake events, so a test can then look for their
        // effect.
        XSync(dpy, False);
    }
    void Tap(KeySym sym, std::initializer_list<KeySym> held = {}) { TapCode(XKeysymToKeycode(dpy, sym), held); }

private:
    Display* dpy;
};

// Runs the default GLib context until cond holds or the bound passes.
bool WaitFor(const std::function<bool()>& cond) { return testsupport::RunLoopUntil(cond, std::chrono::seconds(5)); }

// Runs the loop until every pending event was read.
void Settle() { testsupport::RunLoopPasses(20); }

class GlobalHotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_X_DISPLAY();
        // Covers the display connection failing to open for the keyboard itself.
        if (!keyboard) GTEST_SKIP() << "no X display";
    }
    Keyboard keyboard;
};

TEST_F(GlobalHotKeyTest, PressesReachTheHolderInEveryLockState) {
    GlobalHotKey key;
    int presses = 0;
    key.WhenPressed = [&] { ++presses; };
    ASSERT_TRUE(key.Register(kAltW));

    keyboard.Tap(XK_w, {XK_Alt_L});
    EXPECT_TRUE(WaitFor([&] { return presses == 1; }));

    keyboard.Tap(XK_Caps_Lock);  // Caps Lock on
    keyboard.Tap(XK_w, {XK_Alt_L});
    EXPECT_TRUE(WaitFor([&] { return presses == 2; })) << "Caps Lock must not matter";
    // Caps Lock would otherwise stay on for later tests.
    keyboard.Tap(XK_Caps_Lock);  // and off again

    keyboard.Tap(XK_w);  // without Alt: not ours
    // Control is not a lock key, so the Alt+W grabs do not match it.
    keyboard.Tap(XK_w, {XK_Control_L, XK_Alt_L});  // another combination
    // There is no condition to wait for when nothing should happen, so a fixed number of loop
    // passes gives a wrong press the chance to show.
    Settle();
    EXPECT_EQ(presses, 2);

    key.Unregister();
    keyboard.Tap(XK_w, {XK_Alt_L});
    Settle();
    EXPECT_EQ(presses, 2);
}

TEST_F(GlobalHotKeyTest, OneHolderPerCombination) {
    auto first = std::make_unique<GlobalHotKey>();
    GlobalHotKey second;
    ASSERT_TRUE(first->Register(kAltW));
    // Each GlobalHotKey has its own connection, so the server treats the two as different clients
    // even within one process.
    EXPECT_FALSE(second.Register(kAltW)) << "another client holds Alt+W";
    EXPECT_FALSE(second.IsRegistered());
    EXPECT_TRUE(second.Register(kCtrlShiftQ));

    int presses = 0;
    second.WhenPressed = [&] { ++presses; };
    keyboard.Tap(XK_q, {XK_Control_L, XK_Shift_L});
    EXPECT_TRUE(WaitFor([&] { return presses == 1; }));

    // The destructor waits for the server to release the key, so the next Register can succeed
    // without a pause.
    first.reset();  // the holder goes away: its grabs go with its connection
    EXPECT_TRUE(second.Register(kAltW));
}

TEST_F(GlobalHotKeyTest, KeysWithoutAKeyAreRefused) {
    GlobalHotKey key;
    EXPECT_FALSE(key.Register(0));
    // The low byte is 0, so there is no key to look up.
    EXPECT_FALSE(key.Register(0x80000));  // Alt and no key
    EXPECT_FALSE(key.Register(0x800FF));  // a virtual key with no keysym
}

// A second key made to type "w" after the grab: the changed mapping is grabbed again.
TEST_F(GlobalHotKeyTest, AChangedKeyboardMappingIsGrabbedAgain) {
    Display* dpy = *keyboard;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(dpy, &minCode, &maxCode);
    int per = 0;
    KeySym* map = XGetKeyboardMapping(dpy, KeyCode(minCode), maxCode - minCode + 1, &per);
    ASSERT_TRUE(map);
    KeyCode spare = 0;
    // Searches down from the highest keycode for one with no keysym in any column. 0 can mean
    // "none found" because X keycodes start at 8.
    for (int code = maxCode; code >= minCode && !spare; --code) {
        bool empty = true;
        for (int i = 0; i < per; ++i) empty = empty && map[(code - minCode) * per + i] == NoSymbol;
        if (empty) spare = KeyCode(code);
    }
    XFree(map);
    if (!spare) GTEST_SKIP() << "no free keycode";

    GlobalHotKey key;
    int presses = 0;
    key.WhenPressed = [&] { ++presses; };
    ASSERT_TRUE(key.Register(kAltW));

    // The unshifted and shifted columns; the grab looks for its keysym in the unshifted one first.
    KeySym w[] = {XK_w, XK_W};
    XChangeKeyboardMapping(dpy, spare, 2, w, 1);
    XSync(dpy, False);
    // Lets the holder read the mapping notice and grab again before the new key is tapped.
    Settle();
    keyboard.TapCode(spare, {XK_Alt_L});
    // Kept for later, so the mapping is restored before the result is reported.
    bool seen = WaitFor([&] { return presses == 1; });

    KeySym none[] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(dpy, spare, 2, none, 1);
    XSync(dpy, False);
    Settle();
    EXPECT_TRUE(seen) << "the new key was not grabbed";
    // Restoring the mapping causes another regrab, which must succeed with the original W key.
    EXPECT_TRUE(key.IsRegistered());
}

}  // namespace
