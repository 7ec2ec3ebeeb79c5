#pragma once
// The UTF-8 rules the matcher and its index share: how long a sequence is, and whether it is whole.
#include <cstddef>
#include <string_view>

namespace lobby {

// Bytes of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
inline size_t SequenceLength(unsigned char lead) {
    switch ((lead >> 3) & 15) {
        case 8: case 9: case 10: case 11: return 2;
        case 12: case 13: return 3;
        case 14: return 4;
        default: return 0;
    }
}

// The whole sequence lies inside the text and every byte after the lead continues it.
inline bool IsWhole(std::string_view text, size_t at, size_t length) {
    if (at + length > text.size()) return false;
    for (size_t i = at + 1; i < at + length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    return true;
}

inline char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace lobby
