#pragma once
// Encodings and cookie-text reading of the site's login protocol.

#include <string>

namespace tavlin {

// Query encoding of transfer targets: a blank becomes "+", letters, digits and !()*,-./_~ stay,
// every other byte becomes %XX (upper-case hex).
std::string UrlEncode(const std::string& text);
// Form-field encoding of the login form: like UrlEncode, but the kept characters are -_.!~*'().
std::string FormEncode(const std::string& text);
// The value of "name=" at the start of the text or right after a blank or ";", up to the next ";"
// (not trimmed); empty when absent.
std::string GetCookieValue(const std::string& name, const std::string& text);

}  // namespace tavlin
