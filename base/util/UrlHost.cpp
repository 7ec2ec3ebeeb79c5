/*
 * Takes addresses apart as views into the caller's text, so the results are good only while that
 * text lives. AuthorityStart finds the common starting point. SplitAuthority cuts off the rest,
 * then the user information, then the port, and IsUrlOnDomain hands the remaining host to
 * IsHostInDomain. SplitLeadingLabels begins at the same point but goes by dots alone.
 */
#include "base/util/UrlHost.h"

namespace qvbase {
namespace {

constexpr std::size_t npos = std::string_view::npos;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

std::size_t AuthorityStart(std::string_view url) {
    const std::size_t mark = url.find("://");
    return mark == npos ? npos : mark + 3;
}

std::optional<UrlAuthority> SplitAuthority(std::string_view url) {
    const std::size_t start = AuthorityStart(url);
    if (start == npos) return std::nullopt;
    const std::size_t end = url.find_first_of("/?#\\", start);
    std::string_view authority = url.substr(start, end == npos ? npos : end - start);
    UrlAuthority parts;
    parts.rest = end == npos ? std::string_view() : url.substr(end);
    if (const std::size_t at = authority.rfind('@'); at != npos) {
        parts.hasUserInfo = true;
        authority.remove_prefix(at + 1);
    }
    // Colons inside brackets are not port marks: in "[::1]:8080" the search starts at the "]",
    // index 4, and finds the colon at 5. Without a closing bracket it starts at the end, finds
    // none, and the whole text is the host.
    const std::size_t bracket = authority.starts_with('[') ? authority.find(']') : 0;
    const std::size_t colon = authority.find(':', bracket == npos ? authority.size() : bracket);
    parts.host = authority.substr(0, colon);
    if (colon != npos) {
        parts.hasPort = true;
        parts.port = authority.substr(colon + 1);
    }
    return parts;
}

bool IsHostInDomain(std::string_view host, std::string_view domain) {
    // An empty domain would match the end of any host, so it is refused; the size test keeps the
    // subtractions below from wrapping.
    if (domain.empty() || host.size() < domain.size()) return false;
    if (!EqualIgnoringCase(host.substr(host.size() - domain.size()), domain)) return false;
    return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

bool IsUrlOnDomain(std::string_view url, std::string_view domain) {
    const auto parts = SplitAuthority(url);
    return parts && !parts->hasPort && IsHostInDomain(parts->host, domain);
}

std::optional<LeadingLabels> SplitLeadingLabels(std::string_view url) {
    const std::size_t start = AuthorityStart(url);
    if (start == npos) return std::nullopt;
    const std::size_t first = url.find('.', start);
    const std::size_t second = first == npos ? npos : url.find('.', first + 1);
    if (second == npos) return std::nullopt;
    return LeadingLabels{url.substr(start, first - start), url.substr(first + 1, second - first - 1),
                         url.substr(second + 1)};
}

DomainLabels SplitDomain(std::string_view domain) {
    const std::size_t dot = domain.find('.');
    // Without a dot, substr(0, npos) puts the whole domain in name.
    return {domain.substr(0, dot), dot == npos ? std::string_view() : domain.substr(dot + 1)};
}

}  // namespace qvbase
