// Percent-escaping used by the request record's text form and by control queries; markup escaping
// for the pages and answers the endpoints write.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sitesim {

// Escapes '%', blanks, control bytes and bytes >= 0x7f as %XX, so a value fits one word of a line.
std::string EscapeWord(std::string_view raw);

// Escapes everything but unreserved characters (RFC 3986), for query values.
std::string EscapeQuery(std::string_view raw);

// Escapes & < > " ' as character references, for HTML and XML text and attribute values.
std::string EscapeMarkup(std::string_view raw);

// Decodes %XX; with plus_is_blank, '+' becomes a blank. Malformed escapes stay as written.
std::string Unescape(std::string_view text, bool plus_is_blank = false);

using Fields = std::vector<std::pair<std::string, std::string>>;

// Splits "a=1&b=2" in order; a field without '=' has an empty value. Values are
// form-decoded only when decode is true.
Fields SplitFields(std::string_view text, bool decode);

// Case-insensitive ASCII comparison, for header names.
bool SameName(std::string_view a, std::string_view b);

std::string Lower(std::string_view text);

}  // namespace sitesim
