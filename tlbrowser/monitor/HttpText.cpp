#include "tlbrowser/monitor/HttpText.h"
#include <algorithm>
#include <cctype>
#include <charconv>

namespace tlb::monitor {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool SameName(std::string_view a, std::string_view b) { return a.size() == b.size() && Lower(a) == Lower(b); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<std::string> Head::Get(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (SameName(n, name)) return v;
    return std::nullopt;
}

bool Head::HasToken(std::string_view name, std::string_view token) const {
    for (const auto& [n, v] : headers) {
        if (!SameName(n, name)) continue;
        std::string_view rest = v;
        while (!rest.empty()) {
            size_t comma = rest.find(',');
            if (SameName(Trim(rest.substr(0, comma)), token)) return true;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    return false;
}

void Head::Remove(std::string_view name) {
    headers.erase(std::remove_if(headers.begin(), headers.end(), [&](const auto& h) { return SameName(h.first, name); }),
                  headers.end());
}

std::string Head::Text() const {
    std::string out = methodOrVersion + " " + targetOrStatus + " " + versionOrReason + "\r\n";
    for (const auto& [n, v] : headers) out += n + ": " + v + "\r\n";
    return out + "\r\n";
}

size_t HeadEnd(std::string_view buffer) {
    size_t end = buffer.find("\r\n\r\n");
    return end == std::string_view::npos ? end : end + 4;
}

std::optional<Head> ParseHead(std::string_view text) {
    size_t first = text.find("\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, first);
    size_t s1 = line.find(' ');
    if (s1 == std::string_view::npos || s1 == 0) return std::nullopt;
    size_t s2 = line.find(' ', s1 + 1);
    Head h;
    h.methodOrVersion = line.substr(0, s1);
    h.targetOrStatus = line.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
    if (s2 != std::string_view::npos) h.versionOrReason = line.substr(s2 + 1);
    if (h.targetOrStatus.empty()) return std::nullopt;
    std::string_view rest = text.substr(first + 2);
    h.raw = std::string(rest.substr(0, rest.size() >= 2 ? rest.size() - 2 : 0));  // without the blank line
    while (!rest.empty() && !rest.starts_with("\r\n")) {
        size_t end = rest.find("\r\n");
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view header = rest.substr(0, end);
        rest.remove_prefix(end + 2);
        size_t colon = header.find(':');
        if (colon == std::string_view::npos || colon == 0) return std::nullopt;
        h.headers.emplace_back(std::string(header.substr(0, colon)), std::string(Trim(header.substr(colon + 1))));
    }
    return h;
}

std::string CollectSetCookies(std::string_view headers) {
    static constexpr std::string_view kName = "Set-Cookie: ";
    std::string collected;
    // Line by line: a header's name counts only where its line starts, never inside a value.
    while (!headers.empty()) {
        size_t e = headers.find("\r\n");
        std::string_view line = headers.substr(0, e);
        if (line.starts_with(kName))
            collected += std::string(line.substr(kName.size())) + "\r\n ";
        if (e == std::string_view::npos) break;
        headers.remove_prefix(e + 2);
    }
    return collected;
}

bool AlwaysRefetched(std::string_view url, std::string_view hostFragment) {
    std::string lower = Lower(url);
    if (lower.find(".swf") == std::string::npos) return false;
    return lower.find("?v") != std::string::npos || (!hostFragment.empty() && lower.find(hostFragment) != std::string::npos);
}

std::optional<HttpTarget> ParseHttpTarget(std::string_view url) {
    if (!url.starts_with("http://")) return std::nullopt;
    std::string_view rest = url.substr(7);
    size_t slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    HttpTarget t;
    t.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    if (!t.path.empty() && t.path[0] != '/') t.path = "/" + t.path;
    t.path.resize(std::min(t.path.find('#'), t.path.size()));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no credentials in a proxied address
    if (authority.starts_with("[")) {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        t.host = authority.substr(1, close - 1);
        authority.remove_prefix(close + 1);
    } else {
        size_t colon = authority.find(':');
        t.host = authority.substr(0, colon);
        authority.remove_prefix(colon == std::string_view::npos ? authority.size() : colon);
    }
    if (authority.starts_with(":")) {
        std::string_view port = authority.substr(1);
        if (!port.empty()) {
            auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), t.port);
            if (ec != std::errc() || p != port.data() + port.size() || t.port <= 0 || t.port > 65535) return std::nullopt;
        }
    } else if (!authority.empty()) {
        return std::nullopt;
    }
    if (t.host.empty()) return std::nullopt;
    return t;
}

std::string ResolveLocation(std::string_view base, std::string_view location) {
    if (location.find("://") != std::string_view::npos) return std::string(location);
    size_t scheme = base.find("://");
    if (scheme == std::string_view::npos) return std::string(location);
    size_t hostEnd = base.find('/', scheme + 3);
    std::string_view origin = base.substr(0, hostEnd);
    if (location.starts_with("//")) return std::string(base.substr(0, scheme + 1)) + std::string(location);
    if (location.starts_with("/")) return std::string(origin) + std::string(location);
    std::string_view path = hostEnd == std::string_view::npos ? "/" : base.substr(hostEnd);
    path = path.substr(0, path.find_first_of("?#"));
    if (location.starts_with("?")) return std::string(origin) + std::string(path) + std::string(location);
    return std::string(origin) + std::string(path.substr(0, path.rfind('/') + 1)) + std::string(location);
}

}  // namespace tlb::monitor
