#pragma once
// The pinyin table's Chinese characters (not the digit groups), to draw generated game names from.
#include <string>
#include <string_view>
#include <vector>

#include "lobby/search/PinyinTable.h"

namespace lobby::test {

inline std::vector<std::string> TableCharacters() {
    std::vector<std::string> chars;
    std::string_view table = PinyinTable().substr(3);
    for (int group = 0; !table.empty() && table.front() != '\0'; ++group) {
        size_t keyEnd = table.find('\0');
        size_t charsEnd = table.find('\0', keyEnd + 1);
        if (group >= 10)
            for (size_t i = keyEnd + 1; i + 3 <= charsEnd; i += 3) chars.emplace_back(table.substr(i, 3));
        table.remove_prefix(charsEnd + 1);
    }
    return chars;
}

}  // namespace lobby::test
