/*
 * Cuts addresses at fixed marks with plain searches; no part is decoded or checked. Parse fills
 * the fields from left to right and returns at the first missing mark it cannot do without.
 * IsUrlInDomain searches the text itself instead of building a Url, but ends the host at the same
 * "/". PercentEncode works apart from both, on a single value.
 */
#include "base/util/Url.h"

#include <string_view>

namespace qvbase {

void Url::Parse(const char* text) {
    if (text == nullptr) return;
    const std::string_view s(text);
    const size_t mark = s.find("://");
    if (mark == std::string_view::npos) return;
    scheme = s.substr(0, mark);
    const size_t hostStart = mark + 3;
    const size_t slash = s.find('/', hostStart);
    if (slash == std::string_view::npos) {
        host = s.substr(hostStart);
        return;
    }
    host = s.substr(hostStart, slash - hostStart);
    const size_t question = s.find('?', slash);
    if (question != std::string_view::npos) {
        path = s.substr(slash, question - slash);
        const size_t hash = s.find('#', question);
        query = s.substr(question, hash == std::string_view::npos ? std::string_view::npos : hash - question);
        if (hash != std::string_view::npos) fragment = s.substr(hash);
        return;
    }
    const size_t hash = s.find('#', slash);
    if (hash != std::string_view::npos) {
        path = s.substr(slash, hash - slash);
        fragment = s.substr(hash);
        return;
    }
    path = s.substr(slash);
}

bool IsUrlInDomain(const std::string& url, const std::string& domain) {
    const size_t mark = url.find("://");
    if (mark == std::string::npos) return false;
    const size_t start = mark + 3;
    size_t end = url.find('/', start);
    if (end == std::string::npos) end = url.size();
    if (end - start < domain.size()) return false;
    const size_t begin = end - domain.size();
    if (url.compare(begin, domain.size(), domain) != 0) return false;
    return begin == start || url[begin - 1] == '.';
}

std::string PercentEncode(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, so that 0xE6 >> 4 is 14 and picks "E"; a negative char would index before the
    // table.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace qvbase
