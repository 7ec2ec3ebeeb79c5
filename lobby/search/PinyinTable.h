#pragma once
#include <string_view>

namespace lobby {

// The built-in pinyin table: a UTF-8 byte-order mark, then 420 groups, then one NUL. A group
// is its key and a NUL, then its characters (3-byte UTF-8 each) and a NUL. The first ten keys
// are the digits 0 to 9 (the byte-order mark stands in front of "0"), the other 410 the
// toneless syllables in alphabetical order (u-umlaut written v).
std::string_view PinyinTable();

}  // namespace lobby
