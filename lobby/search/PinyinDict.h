#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lobby {

// Which readings each character of the pinyin table has. Built once from the table, on the
// first call of Instance; read-only afterwards, so any thread may look up.
class PinyinDict {
public:
    // The readings of one character, as key numbers in table order. The first one and the
    // first letters of all of them come with the look-up itself, so that a character that
    // cannot match a letter costs one memory access.
    class Readings {
    public:
        size_t size() const { return slot & 15; }
        bool empty() const { return size() == 0; }
        std::uint16_t operator[](size_t i) const;
        // True when a reading starts with the letter (a-z).
        bool MayStartWith(char letter) const { return slot >> kInitialsShift >> (letter - 'a') & 1; }

    private:
        friend class PinyinDict;
        Readings(std::uint64_t slot, const std::uint16_t* all) : slot(slot), all(all) {}
        std::uint64_t slot;
        const std::uint16_t* all;
    };

    static const PinyinDict& Instance();

    // Empty for a character (one UTF-8 sequence) that the table does not hold.
    Readings Find(std::string_view character) const;
    // The key of a group by its number: a digit or a toneless syllable.
    std::string_view Key(std::uint16_t number) const { return keys[number]; }
    size_t KeyCount() const { return keys.size(); }

private:
    PinyinDict();

    // Per code point of U+0800..U+FFFF (the 3-byte characters): count (4 bits), where its
    // readings start (15), the first reading (9), the readings' first letters (26).
    static constexpr int kFirstShift = 19;
    static constexpr int kInitialsShift = 28;
    std::vector<std::uint64_t> slots;
    std::vector<std::uint16_t> readings;
    // Kept together, apart from the table's characters, so that look-ups stay in the cache.
    std::string keyText;
    std::vector<std::string_view> keys;
};

}  // namespace lobby
