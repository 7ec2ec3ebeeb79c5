// The hot key as a passive grab on the root window, on an X connection of its own: a key
// another client holds shows as an error on that connection only (never in the toolkit's
// error handler), and the grabbed presses come to it, read on the GUI thread.
#include "kit/hotkey/GlobalHotKey.h"

#include <glib-unix.h>
#include <glib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "kit/host/KeyMap.h"
#include "sys/log/Logging.h"

namespace kit {

namespace {
constexpr unsigned kShiftMask = XCB_MOD_MASK_SHIFT;
constexpr unsigned kControlMask = XCB_MOD_MASK_CONTROL;
constexpr unsigned kAltMask = XCB_MOD_MASK_1;
// Caps Lock has a fixed modifier bit in X; Num Lock and Scroll Lock do not, so their bits are
// found through these keysyms.
constexpr unsigned kNumLockKeysym = 0xff7f;
constexpr unsigned kScrollLockKeysym = 0xff14;
constexpr dword kCtrlBit = 0x20000, kShiftBit = 0x40000, kAltBit = 0x80000;
}  // namespace

// 0x90057 has the Alt bit 0x80000 and low byte 0x57, giving modifiers 8 and 'W'; its 0x10000 bit
// is ignored.
HotKeyCombo SplitHotKey(dword key) {
    HotKeyCombo combo;
    combo.virtualKey = int(key & 0xff);
    if (key & kAltBit) combo.modifiers |= kAltMask;
    if (key & kCtrlBit) combo.modifiers |= kControlMask;
    if (key & kShiftBit) combo.modifiers |= kShiftMask;
    return combo;
}

// Register sets keysym and modifiers, Grab turns them into keycodes and lockStates, and Ungrab
// releases by those same lists, so they must not change while a grab is held. The connection opens
// with the first Register that needs it and stays open through Unregister.
struct GlobalHotKey::Native {
    GlobalHotKey* owner = nullptr;
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    guint watch = 0;
    guint idle = 0;
    // Drain holds a copy, so it can tell after a callback that this object is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    bool registered = false;
    unsigned keysym = 0;
    unsigned modifiers = 0;
    std::vector<xcb_keycode_t> keycodes;  // grabbed now
    std::vector<unsigned> lockStates;     // lock-key bits each grab was made with

    ~Native() {
        *alive = false;
        // Both sources carry this pointer and must not fire after destruction.
        if (idle) g_source_remove(idle);
        if (watch) g_source_remove(watch);
        // xcb_connect returns an object even on failure, so c is also set, and must be released,
        // after a failed Connect.
        if (!c) return;
        if (registered) {
            // Let go before the connection ends, and wait for the server to have done it:
            // a disconnect is noticed later, and the key must be free as soon as we return.
            Ungrab();
            // The server handles one client's requests in order, so this reply proves that the
            // ungrabs before it are done. The focus itself is not used.
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
        xcb_disconnect(c);
    }

    bool Connect() {
        if (c) return !xcb_connection_has_error(c);
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        int screenNumber = 0;
        c = xcb_connect(display, &screenNumber);
        if (xcb_connection_has_error(c)) return false;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
        // The number comes from the display name: ":0.1" selects the second screen, whose root
        // gets the grabs.
        for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
        if (!it.rem) return false;
        root = it.data->root;
        watch = g_unix_fd_add(xcb_get_file_descriptor(c), G_IO_IN, &Native::OnReadable, this);
        return true;
    }

    // Keycodes that give the keysym without Shift (first column), else in the shifted column.
    std::vector<xcb_keycode_t> KeycodesOf(unsigned sym, const std::vector<xcb_keysym_t>& map, int perCode,
                                          xcb_keycode_t first) const {
        // The map holds perCode keysyms for each keycode in turn. With first 8 and 7 per code, a
        // match at i = 119 means keycode 8 + 119 / 7 = 25. More than one key can give the same
        // keysym, so all matches are kept.
        std::vector<xcb_keycode_t> found;
        for (int column = 0; column < std::min(perCode, 2) && found.empty(); ++column)
            for (std::size_t i = 0; i + column < map.size(); i += std::size_t(perCode))
                if (map[i + column] == sym) found.push_back(xcb_keycode_t(first + i / std::size_t(perCode)));
        return found;
    }

    // The keyboard mapping now: the keycodes of the key and the lock-key states to grab.
    void ReadKeyboard() {
        // Emptied first, so that any early return below leaves no keycodes, which Grab treats as
        // failure.
        keycodes.clear();
        lockStates.clear();
        const xcb_setup_t* setup = xcb_get_setup(c);
        xcb_keycode_t first = setup->min_keycode;
        auto count = std::uint8_t(setup->max_keycode - setup->min_keycode + 1);
        auto* km = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr);
        if (!km) return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(km);
        // Copied because the keysyms lie inside the reply, which is freed below.
        std::vector<xcb_keysym_t> map(syms, syms + xcb_get_keyboard_mapping_keysyms_length(km));
        int perCode = km->keysyms_per_keycode;
        std::free(km);
        if (perCode <= 0) return;
        keycodes = KeycodesOf(keysym, map, perCode, first);

        unsigned numLock = 0, scrollLock = 0;
        std::vector<xcb_keycode_t> numCodes = KeycodesOf(kNumLockKeysym, map, perCode, first);
        std::vector<xcb_keycode_t> scrollCodes = KeycodesOf(kScrollLockKeysym, map, perCode, first);
        // Eight rows, one per modifier bit, with 0 for an unused slot. Num Lock's keycode in row 4
        // gives 1 << 4 = 16 (Mod2). Without this reply just Caps Lock is covered.
        if (auto* mm = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr)) {
            const xcb_keycode_t* mods = xcb_get_modifier_mapping_keycodes(mm);
            int per = mm->keycodes_per_modifier;
            for (int m = 0; m < 8; ++m)
                for (int k = 0; k < per; ++k) {
                    xcb_keycode_t code = mods[m * per + k];
                    if (!code) continue;
                    if (std::count(numCodes.begin(), numCodes.end(), code)) numLock |= 1u << m;
                    if (std::count(scrollCodes.begin(), scrollCodes.end(), code)) scrollLock |= 1u << m;
                }
            std::free(mm);
        }
        const unsigned locks[] = {XCB_MOD_MASK_LOCK, numLock, scrollLock};
        // Builds every combination of the lock bits. With Caps Lock 2, Num Lock 16 and no Scroll
        // Lock the list grows from {0} to {0, 2} to {0, 2, 16, 18}.
        lockStates.push_back(0);
        for (unsigned lock : locks) {
            // A lock with no modifier bit adds nothing, and one that is part of the combination
            // itself must stay set.
            if (!lock || (lock & modifiers)) continue;
            // The size is fixed before the loop, which appends to the same vector.
            std::size_t n = lockStates.size();
            for (std::size_t i = 0; i < n; ++i)
                if (!(lockStates[i] & lock)) lockStates.push_back(lockStates[i] | lock);
        }
    }

    void Ungrab() {
        for (xcb_keycode_t code : keycodes)
            for (unsigned lock : lockStates) xcb_ungrab_key(c, code, root, std::uint16_t(modifiers | lock));
        xcb_flush(c);
    }

    // Grabs every keycode in every lock state; all or nothing.
    bool Grab() {
        // Overwrites the lists Ungrab works from, so earlier grabs must be released before Grab is
        // called.
        ReadKeyboard();
        if (keycodes.empty()) return false;
        // All requests go out before the first check, so the checks need not cost one round trip
        // per grab.
        std::vector<xcb_void_cookie_t> cookies;
        for (xcb_keycode_t code : keycodes)
            for (unsigned lock : lockStates)
                cookies.push_back(xcb_grab_key_checked(c, 1, root, std::uint16_t(modifiers | lock), code,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool ok = true;
        // Goes on after a failure, so that each error is collected and freed.
        for (xcb_void_cookie_t cookie : cookies)
            if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                ok = false;  // BadAccess: another client has this combination
                std::free(error);
            }
        // Frees the grabs that did succeed; ungrabbing a refused one does not touch the other
        // client's grab.
        if (!ok) Ungrab();
        ScheduleDrain();  // waiting for the checks may have queued events without waking the loop
        return ok;
    }

    // The descriptor watch cannot see events xcb has already moved into its own queue, so an idle
    // call reads them. One pending call is enough for any number of requests.
    void ScheduleDrain() {
        if (idle) return;
        idle = g_idle_add(
            [](gpointer data) -> gboolean {
                auto* self = static_cast<Native*>(data);
                // Cleared before Drain: a callback there may destroy this object, whose destructor
                // must not remove the source now running, and a new grab may need to schedule
                // another idle call.
                self->idle = 0;
                self->Drain();
                return G_SOURCE_REMOVE;
            },
            this);
    }

    static gboolean OnReadable(gint, GIOCondition, gpointer data) {
        auto* self = static_cast<Native*>(data);
        if (xcb_connection_has_error(self->c)) {
            if (self->registered) LOG(LS_WARNING) << "hot key lost: its display connection failed";
            // Returning G_SOURCE_REMOVE ends the source, so the destructor must not remove it
            // again.
            self->watch = 0;
            self->registered = false;
            return G_SOURCE_REMOVE;
        }
        // WhenPressed may destroy this object, so self must not be used after this call.
        self->Drain();
        return G_SOURCE_CONTINUE;
    }

    void Drain() {
        int presses = 0;
        bool remap = false;
        // Empties the queue before acting on it, so callbacks run when no event is held.
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            // The top bit marks events made by SendEvent and is not part of the type.
            switch (ev->response_type & 0x7f) {
                case XCB_KEY_PRESS: {
                    auto* press = reinterpret_cast<xcb_key_press_event_t*>(ev);
                    // Presses still queued after Unregister are dropped here.
                    if (registered && std::count(keycodes.begin(), keycodes.end(), press->detail)) ++presses;
                    break;
                }
                case XCB_MAPPING_NOTIFY: {
                    auto* mapping = reinterpret_cast<xcb_mapping_notify_event_t*>(ev);
                    // Modifier changes count too, since they can move the lock bits; pointer
                    // button changes cannot matter.
                    if (mapping->request != XCB_MAPPING_POINTER) remap = true;
                    break;
                }
                default:
                    break;
            }
            std::free(ev);
        }
        // Done once after the loop, as one change can send several notices. Ungrab comes first
        // because Grab replaces the keycode lists.
        if (remap && registered) {
            Ungrab();
            registered = Grab();
            if (!registered) LOG(LS_WARNING) << "hot key lost: the keyboard changed and the key could not be taken again";
        }
        // This copy outlives the object; once it reads false, owner is gone and the remaining
        // presses are dropped.
        std::shared_ptr<bool> token = alive;
        for (int i = 0; i < presses && *token; ++i) owner->WhenPressed();
    }
};

GlobalHotKey::GlobalHotKey() : native(std::make_unique<Native>()) { native->owner = this; }

// Defined here because unique_ptr needs the complete Native to delete it.
GlobalHotKey::~GlobalHotKey() = default;

bool GlobalHotKey::Register(dword key) {
    // Released before the new key is examined, so every failure below leaves nothing held.
    Unregister();
    HotKeyCombo combo = SplitHotKey(key);
    // Modifiers alone, such as 0x80000, have virtual key 0 and are refused without opening a
    // connection.
    unsigned sym = combo.virtualKey ? host::VirtualKeyToKeysym(combo.virtualKey) : 0;
    if (!sym || !native->Connect()) return false;
    native->keysym = sym;
    native->modifiers = combo.modifiers;
    native->registered = native->Grab();
    return native->registered;
}

void GlobalHotKey::Unregister() {
    // Also guards against a missing connection, since registered is set just after a successful
    // Grab.
    if (!native->registered) return;
    native->Ungrab();
    native->registered = false;
}

bool GlobalHotKey::IsRegistered() const { return native->registered; }

}  // namespace kit
