#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lobby {

// Which readings each character of the pinyin table has. Built once from the table, on the
// first call of Instance; read-only afterwards, so any thread may look up.
class PinyinDict {
public:
    static const PinyinDict& Instance();

    // The keys of the groups that hold the character (one UTF-8 sequence); empty for a
    // character the table does not hold. Keys point into the table.
    std::span<const std::string_view> Find(std::string_view character) const;

private:
    PinyinDict();

    // Per code point of U+0800..U+FFFF (the 3-byte characters): first key << 4 | key count.
    std::vector<std::uint32_t> slots;
    std::vector<std::string_view> keys;
};

}  // namespace lobby
