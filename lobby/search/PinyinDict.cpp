#include "lobby/search/PinyinDict.h"

#include <algorithm>
#include <utility>

#include "lobby/search/PinyinTable.h"

namespace lobby {
namespace {

constexpr char32_t kFirst = 0x800;
constexpr char32_t kEnd = 0x10000;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The code point of a well-formed 3-byte sequence, else 0.
char32_t ThreeByteCodePoint(std::string_view c) {
    if (c.size() != 3) return 0;
    auto b0 = std::uint8_t(c[0]), b1 = std::uint8_t(c[1]), b2 = std::uint8_t(c[2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
    char32_t cp = char32_t(b0 & 0x0F) << 12 | char32_t(b1 & 0x3F) << 6 | char32_t(b2 & 0x3F);
    return cp >= kFirst ? cp : 0;
}

}  // namespace

const PinyinDict& PinyinDict::Instance() {
    static const PinyinDict dict;
    return dict;
}

PinyinDict::PinyinDict() : slots(kEnd - kFirst, 0) {
    std::string_view table = PinyinTable();
    if (table.starts_with(kByteOrderMark)) table.remove_prefix(kByteOrderMark.size());
    std::vector<std::pair<char32_t, std::string_view>> pairs;
    while (!table.empty() && table.front() != '\0') {
        size_t keyEnd = table.find('\0');
        std::string_view key = table.substr(0, keyEnd);
        table.remove_prefix(keyEnd + 1);
        size_t charsEnd = table.find('\0');
        std::string_view chars = table.substr(0, charsEnd);
        table.remove_prefix(charsEnd == std::string_view::npos ? table.size() : charsEnd + 1);
        for (size_t i = 0; i + 3 <= chars.size(); i += 3)
            if (char32_t cp = ThreeByteCodePoint(chars.substr(i, 3))) pairs.emplace_back(cp, key);
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    keys.reserve(pairs.size());
    for (size_t i = 0; i < pairs.size();) {
        size_t first = i;
        for (; i < pairs.size() && pairs[i].first == pairs[first].first; ++i) keys.push_back(pairs[i].second);
        // Four bits of count: no character of the table has more than 15 readings.
        std::uint32_t count = std::uint32_t(std::min<size_t>(i - first, 15));
        slots[pairs[first].first - kFirst] = std::uint32_t(first) << 4 | count;
    }
}

std::span<const std::string_view> PinyinDict::Find(std::string_view character) const {
    char32_t cp = ThreeByteCodePoint(character);
    if (!cp) return {};
    std::uint32_t slot = slots[cp - kFirst];
    return std::span<const std::string_view>(keys).subspan(slot >> 4, slot & 15);
}

}  // namespace lobby
