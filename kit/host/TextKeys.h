#pragma once
// Typed text as the character codes controls receive through Key.
#include <cstdint>
#include <string_view>
#include <vector>

namespace kit::host {

// One code per UTF-16 unit: a character beyond the basic plane comes as its two surrogate
// halves, since a single code at 0x10000 or above would read as a key with the K_DELTA bit.
// Control characters (below 32, and DEL) are dropped.
std::vector<std::uint32_t> TextToCharCodes(std::string_view utf8);

}  // namespace kit::host
