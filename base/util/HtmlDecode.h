#pragma once
// Decoding of HTML character references in texts from web pages and services.

#include <string>
#include <string_view>
#include <vector>

namespace qvbase {

// The named references the decoder knows, grouped by name length. Built once, read-only after.
class HtmlEntityTable {
public:
    static const HtmlEntityTable& Instance();
    // The replacement text of an exact (case-sensitive) name, or null.
    const std::string* Find(std::string_view name) const;
    int GetLongestName() const { return longest; }
    int GetCount() const { return count; }

private:
    HtmlEntityTable();
    struct Entry {
        std::string_view name;
        std::string text;
    };
    std::vector<std::vector<Entry>> buckets;  // index: name length
    int longest = 0;
    int count = 0;
};

// Replaces "&name;", "&#123;" and "&#x1F;" references in `length` bytes of text; anything that
// is not a complete known reference is copied unchanged.
std::string HtmlDecode(const char* text, int length);

}  // namespace qvbase
