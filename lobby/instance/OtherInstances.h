#pragma once
// Finding the other lobby processes of this user on the display and sending them commands:
// top-level windows of the instance window's class whose process runs a program file of the
// same name.
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "kit/native/WindowMessage.h"
#include "sys/xwin/WindowList.h"

namespace lobby {

// What the instance window keeps for its searches.
struct HotKeyState {
    std::string programPath;    // this process's program file
    std::uint32_t window = 0;   // the instance window's own handle, once open
    bool owned = false;         // this process holds the boss key now
};

// True when the process runs a program file whose name (the text after the last "/") equals
// the name in state.programPath, ignoring case; the folders do not matter. False for a path
// without "/" and for a process that cannot be inspected.
bool IsProcessOfSameExe(pid_t pid, const HotKeyState& state);

// What a walk over the top-level windows hands each procedure besides the window: the caller's
// state and the class of its instance window.
struct InstanceEnumData {
    const HotKeyState& state;
    std::string ownClass;
};
// Called for each top-level window; false ends the walk.
using InstanceEnumProc = bool (*)(const sys::TopLevelWindow& window, const InstanceEnumData& data);

// Calls proc for the display's top-level windows, bottom to top, while it returns true.
// Nothing when state.window is not a top-level window of the display.
void EnumTopLevelWindows(const HotKeyState& state, InstanceEnumProc proc);

// True when the window is another lobby process's instance window: its class equals
// data.ownClass (ignoring case) and its process is not this one but runs the same program file.
bool IsOtherInstanceWindow(const sys::TopLevelWindow& window, const InstanceEnumData& data);

// Sends the command to the window when it is another lobby process's instance window; true
// when it was sent.
bool SendCommandIfOtherInstance(const InstanceEnumData& data, const sys::TopLevelWindow& window, kit::WPARAM code);

// Walk procedures that send one command to every other lobby process and always go on:
// the boss key was taken (3), pressed (4), let go (5).
bool BroadcastHotKeyOwnerProc(const sys::TopLevelWindow& window, const InstanceEnumData& data);
bool BroadcastBossKeyProc(const sys::TopLevelWindow& window, const InstanceEnumData& data);
bool BroadcastReRegisterProc(const sys::TopLevelWindow& window, const InstanceEnumData& data);

}  // namespace lobby
