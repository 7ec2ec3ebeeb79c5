#pragma once
// Texts of the host program: its command line, the report formats and the address helpers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tlb {

// Splits at every blank (0x20) into the non-empty pieces, in order.
std::vector<std::string> SplitCommandLine(std::string_view text);
std::string MakeSwitchPrefix(std::string_view key);
// The rest of the first token that begins with "/" key "="; empty when none does.
std::string GetCommandLineValue(const std::vector<std::string>& tokens, std::string_view key);
// Leading blanks, an optional sign and the leading digits, as a window handle; 0 when the
// value is no handle (not a number, negative, or beyond the 29 bits an X window id has).
std::uint32_t ParseWindowHandle(std::string_view value);

// "url=" U "framename=" F "statuscode=" S, nothing between the parts.
std::string NavigateErrorText(std::string_view url, std::string_view frame, int status);

// The cookie texts to store for one TLB_DATA_COOKIES text: the text itself, then, when it
// holds "Xeferer", "Xeferer=" followed by everything after its first "Xeferer=" (empty when
// the text ends inside that name).
std::vector<std::string> CookieTextsToStore(std::string_view text);

struct UrlParts {
    std::string scheme, host, path, query, fragment;
};
UrlParts SplitUrl(std::string_view url);

// The icon address of a page from its icon links (document order) and its address.
std::string FaviconUrl(const std::vector<std::string>& links, std::string_view pageUrl);

}  // namespace tlb
