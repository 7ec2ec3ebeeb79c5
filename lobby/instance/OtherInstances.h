#pragma once
// Finding the other lobby processes of this user on the display: top-level windows of the
// instance window's class whose process runs a program file of the same name.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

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

// The top-level windows of the display, other than this process's, whose class equals the
// class of state.window (ignoring case) and whose process is of the same program file. Empty
// when state.window is not a top-level window of the display.
std::vector<std::uint32_t> FindOtherInstanceWindows(const HotKeyState& state);

}  // namespace lobby
