#pragma once
// The address that goes with a cookie text on the link (TLB_DATA_RESPONSECOOKIES: the address
// of the response that set the cookies; TLB_DATA_COOKIES: the address to store the text under).
// It follows the text after a NUL byte, so a reader that takes the text as a C string sees the
// text alone, and a text without it is still read as before.
#include <string>
#include <string_view>

namespace tlb {

struct CookieRecord {
    std::string text;
    std::string url;  // empty when the record carries none
};

inline std::string JoinCookieRecord(std::string_view text, std::string_view url) {
    std::string record(text);
    if (!url.empty()) {
        record += '\0';
        record += url;
    }
    return record;
}

inline CookieRecord SplitCookieRecord(std::string_view record) {
    size_t nul = record.find('\0');
    if (nul == std::string_view::npos) return {std::string(record), {}};
    std::string_view url = record.substr(nul + 1);
    return {std::string(record.substr(0, nul)), std::string(url.substr(0, url.find('\0')))};
}

}  // namespace tlb
