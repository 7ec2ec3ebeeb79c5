#pragma once
#include <string>
#include "kit/core/String.h"

namespace kit {

// UTF-16 code units (not wchar_t, which is UTF-32 on this platform).
class WString : public std::u16string {
public:
    using std::u16string::u16string;
    WString() = default;
    WString(Nuller) {}
    WString(const std::u16string& s) : std::u16string(s) {}
    WString(std::u16string&& s) : std::u16string(std::move(s)) {}
    // From UTF-8; malformed bytes become U+FFFD, one unit each.
    explicit WString(std::string_view utf8);

    int GetLength() const { return int(size()); }
    int GetCount() const { return int(size()); }
    bool IsEmpty() const { return empty(); }
    bool IsNullInstance() const { return empty(); }
    void Clear() { clear(); }
    WString Mid(int pos) const;
    WString Mid(int pos, int count) const;
    WString Left(int count) const { return Mid(0, count); }
    int Find(char16_t c, int from = 0) const;
    WString& Cat(char16_t c) { push_back(c); return *this; }
    WString& Cat(const std::u16string& s) { append(s); return *this; }
    // To UTF-8; unpaired surrogates become U+FFFD.
    String ToString() const;
};

// UTF-8 → UTF-16 and back, never failing: malformed input turns into U+FFFD units.
WString ToUtf16(std::string_view utf8);
String FromUtf16(std::u16string_view utf16);
inline String FromUnicode(std::u16string_view utf16) { return FromUtf16(utf16); }
// UTF-8 → code points (UTF-32) and back; malformed bytes become U+FFFD.
std::u32string ToUtf32(std::string_view utf8);
String FromUtf32(std::u32string_view text);
// Appends the UTF-8 form of one code point (up to U+10FFFF; larger values are replaced by U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);
// The code point at utf8[i], i moved past it; a malformed sequence is U+FFFD and takes one byte.
char32_t DecodeUtf8(std::string_view utf8, size_t& i);
// True when the bytes are well-formed UTF-8.
bool CheckUtf8(std::string_view s);

}  // namespace kit

template <>
struct std::hash<kit::WString> : std::hash<std::u16string> {};
