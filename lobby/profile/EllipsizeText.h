#pragma once
// Shortening a text to a number of UTF-16 code units.

#include <string>

namespace lobby {

// The text unchanged when it has fewer than maxLength UTF-16 units (a byte that is not UTF-8
// counts as one); otherwise its first maxLength - 1 units, never half a surrogate pair, then
// "..." when addDots is set.
std::string EllipsizeText(const std::string& text, unsigned int maxLength, bool addDots);

}  // namespace lobby
