#pragma once
// The floor programs (bench/support/FloorWindow.cpp): argv for the bare GTK 3 window and for the
// one that paints two lines of Chinese text.
#include <cstdlib>
#include <string>
#include <vector>

namespace benchsupport {

enum class Floor { Bare, Text };

inline std::vector<std::string> FloorArgv(Floor floor) {
    const char* bin = std::getenv("LOBBY_BINARY_DIR");
    return {std::string(bin ? bin : "build") + "/bench/lobby_floor_window", floor == Floor::Bare ? "bare" : "text"};
}

}  // namespace benchsupport
