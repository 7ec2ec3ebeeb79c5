/*
 * Reads integers out of value texts, shortens text to a width and converts between UTF-8 and wide
 * strings. The width comes from the caller's function, so no font is needed here.
 */
#include "base/util/TextUtil.h"

#include <climits>

namespace qvbase {

bool TakeNextInt(std::string& text, int& out) {
    const size_t start = text.find_first_of("-0123456789");
    if (start == std::string::npos) return false;
    size_t end = start;
    const bool negative = text[end] == '-';
    if (negative) ++end;
    long long value = 0;
    // Digits past the int range are still consumed but no longer added, so value stays below about
    // ten times INT_MAX and cannot overflow.
    for (; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end)
        if (value <= INT_MAX) value = value * 10 + (text[end] - '0');
    if (negative) value = -value;
    out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
    text.erase(0, end);
    return true;
}

kit::String EllipsizeText(const kit::String& text, const TextWidthFn& widthOf, int width, bool dots) {
    const kit::WString wide = kit::ToUtf16(text);
    if (widthOf(wide) <= width) return text;
    const kit::WString suffix = dots ? kit::WString(u"...") : kit::WString();
    // Tries prefixes from one unit short of the full text down to the empty one, so the first that
    // fits is the longest.
    for (size_t length = wide.size(); length-- > 0;) {
        if (length > 0 && wide[length] >= 0xDC00 && wide[length] <= 0xDFFF && wide[length - 1] >= 0xD800 &&
            wide[length - 1] <= 0xDBFF)
            continue;  // would cut between the two halves of one character
        kit::WString candidate = wide.substr(0, length);
        candidate += suffix;
        if (widthOf(candidate) <= width) return kit::FromUtf16(candidate);
    }
    // Reached when even the suffix alone is too wide; it is returned all the same.
    return kit::FromUtf16(suffix);
}

bool Utf8ToWString(const char* bytes, int length, std::wstring& out) {
    out.clear();
    if (bytes == nullptr || length <= 0) return true;
    for (char32_t c : kit::ToUtf32(std::string_view(bytes, size_t(length)))) out.push_back(wchar_t(c));
    return true;
}

bool Utf8ToWString(const std::string& text, std::wstring& out) {
    return Utf8ToWString(text.data(), int(text.size()), out);
}

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    Utf8ToWString(text, out);
    const size_t nul = out.find(L'\0');
    if (nul != std::wstring::npos) out.resize(nul);
    return out;
}

std::string WStringToUtf8(const std::wstring& text) {
    std::u32string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
        const char32_t cp = char32_t(c);
        // The cast makes a negative wchar_t a huge value, so it is replaced too.
        units.push_back(cp > 0x10FFFF ? char32_t(0xFFFD) : cp);
    }
    return kit::FromUtf32(units);
}

}  // namespace qvbase
