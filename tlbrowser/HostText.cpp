#include "tlbrowser/HostText.h"

namespace tlb {

std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        if (end > i) tokens.emplace_back(text.substr(i, end - i));
        i = end + 1;
    }
    return tokens;
}

std::string MakeSwitchPrefix(std::string_view key) {
    std::string prefix(1, '/');
    prefix.append(key);
    return prefix;
}

std::string GetCommandLineValue(const std::vector<std::string>& tokens, std::string_view key) {
    std::string prefix = MakeSwitchPrefix(key);
    prefix += '=';
    for (const std::string& t : tokens)
        if (t.compare(0, prefix.size(), prefix) == 0) return t.substr(prefix.size());
    return {};
}

std::uint32_t ParseWindowHandle(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    std::uint64_t n = 0;
    size_t digits = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, ++digits) {
        n = n * 10 + std::uint64_t(value[i] - '0');
        if (n > 0x1FFFFFFF) return 0;
    }
    if (digits == 0 || negative) return 0;
    return std::uint32_t(n);
}

std::string NavigateErrorText(std::string_view url, std::string_view frame, int status) {
    std::string text = "url=";
    text.append(url).append("framename=").append(frame).append("statuscode=");
    text += std::to_string(status);
    return text;
}

std::vector<std::string> CookieTextsToStore(std::string_view text) {
    std::vector<std::string> out{std::string(text)};
    size_t at = text.find("Xeferer");
    if (at == std::string_view::npos) return out;
    size_t from = at + 8;  // past "Xeferer="
    if (from > text.size()) return out;  // the text ends inside the name: nothing to read
    out.push_back("Xeferer=" + std::string(text.substr(from)));
    return out;
}

UrlParts SplitUrl(std::string_view url) {
    UrlParts p;
    size_t sep = url.find("://");
    if (sep == std::string_view::npos) return p;
    p.scheme = url.substr(0, sep);
    std::string_view rest = url.substr(sep + 3);
    size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        p.host = rest;
        return p;
    }
    p.host = rest.substr(0, slash);
    std::string_view tail = rest.substr(slash);
    size_t q = tail.find('?');
    size_t h = tail.find('#', q == std::string_view::npos ? 0 : q);
    if (q != std::string_view::npos) {
        p.path = tail.substr(0, q);
        if (h != std::string_view::npos) {
            p.query = tail.substr(q, h - q);
            p.fragment = tail.substr(h);
        } else {
            p.query = tail.substr(q);
        }
    } else if (h != std::string_view::npos) {
        p.path = tail.substr(0, h);
        p.fragment = tail.substr(h);
    } else {
        p.path = tail;
    }
    return p;
}

std::string FaviconUrl(const std::vector<std::string>& links, std::string_view pageUrl) {
    UrlParts page = SplitUrl(pageUrl);
    std::string origin = page.scheme + "://" + page.host;
    if (!links.empty()) {
        std::string last = links.back();
        if (SplitUrl(last).scheme.empty() && !pageUrl.empty()) last = origin + last;
        return last;
    }
    return pageUrl.empty() ? std::string() : origin + "/favicon.ico";
}

}  // namespace tlb
