/*
 * Turns the pinyin table into an index from a character to its readings. The constructor parses
 * the table into pairs of character and key number, sorts them by character and packs each
 * character's range into one slot, so that Find needs a single array access. The one instance is
 * built at the first call of Instance and is read-only afterwards.
 */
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
    // The bytes E4 B8 AD of 中 give 0x4E2D. A value under 0x800 is an overlong form and would fall
    // before the first slot.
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
    std::vector<std::pair<char32_t, std::uint16_t>> pairs;
    std::vector<std::pair<size_t, size_t>> keySpans;
    // An entry is a key, a NUL, its characters at three bytes each, and a NUL that the last entry
    // may lack. An empty key ends the table, so every stored key has a front().
    while (!table.empty() && table.front() != '\0') {
        size_t keyEnd = table.find('\0');
        auto number = std::uint16_t(keySpans.size());
        keySpans.emplace_back(keyText.size(), keyEnd);
        keyText.append(table.substr(0, keyEnd));
        table.remove_prefix(keyEnd + 1);
        size_t charsEnd = table.find('\0');
        std::string_view chars = table.substr(0, charsEnd);
        table.remove_prefix(charsEnd == std::string_view::npos ? table.size() : charsEnd + 1);
        for (size_t i = 0; i + 3 <= chars.size(); i += 3)
            if (char32_t cp = ThreeByteCodePoint(chars.substr(i, 3))) pairs.emplace_back(cp, number);
    }
    // keyText may reallocate while it grows, so the views into it are made only once it is
    // complete.
    for (auto [at, length] : keySpans) keys.push_back(std::string_view(keyText).substr(at, length));
    // The sort is stable so that a character's readings keep the table's order; the first one
    // listed goes into the slot.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    readings.reserve(pairs.size());
    for (size_t i = 0; i < pairs.size();) {
        size_t first = i;
        std::uint64_t initials = 0;
        for (; i < pairs.size() && pairs[i].first == pairs[first].first; ++i) {
            readings.push_back(pairs[i].second);
            char letter = keys[pairs[i].second].front();
            if (letter >= 'a' && letter <= 'z') initials |= std::uint64_t(1) << (letter - 'a');
        }
        // No character has more than 15 readings, the table fewer than 2^15 entries and 2^9 keys.
        std::uint64_t count = std::min<size_t>(i - first, 15);
        // Bits 0 to 3 hold the count and bits 4 to 18 the start in readings: two readings from
        // index 100 give 2 + 1600 = 1602 there. A slot of 0 means no reading.
        slots[pairs[first].first - kFirst] = count | std::uint64_t(first) << 4 |
                                             std::uint64_t(pairs[first].second) << kFirstShift |
                                             initials << kInitialsShift;
    }
}

std::uint16_t PinyinDict::Readings::operator[](size_t i) const {
    // The first reading comes from the slot itself, later ones from the shared array; i must be
    // below size().
    return i == 0 ? std::uint16_t(slot >> kFirstShift & 511) : all[(slot >> 4 & 0x7FFF) + i];
}

PinyinDict::Readings PinyinDict::Find(std::string_view character) const {
    char32_t cp = ThreeByteCodePoint(character);
    return Readings(cp ? slots[cp - kFirst] : 0, readings.data());
}

}  // namespace lobby
