#include "sitesim/common/RecordedRequest.h"

#include <charconv>

namespace sitesim {

std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (SameName(n, name)) return v;
    return {};
}

std::vector<std::string> RecordedRequest::HeaderValues(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [n, v] : headers)
        if (SameName(n, name)) values.push_back(v);
    return values;
}

bool RecordedRequest::HasHeader(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (SameName(n, name)) return true;
    return false;
}

Fields RecordedRequest::Cookies() const {
    Fields out;
    for (const std::string& header : HeaderValues("Cookie")) {
        size_t pos = 0;
        while (pos <= header.size()) {
            size_t end = header.find(';', pos);
            if (end == std::string::npos) end = header.size();
            std::string pair = header.substr(pos, end - pos);
            size_t first = pair.find_first_not_of(' ');
            pair = first == std::string::npos ? std::string() : pair.substr(first);
            if (size_t eq = pair.find('='); eq != std::string::npos)
                out.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
            pos = end + 1;
        }
    }
    return out;
}

std::string RecordedRequest::Cookie(std::string_view name) const {
    for (const auto& [n, v] : Cookies())
        if (n == name) return v;
    return {};
}

Fields RecordedRequest::Params() const { return SplitFields(query, true); }

std::string RecordedRequest::Param(std::string_view name) const {
    for (const auto& [n, v] : Params())
        if (n == name) return v;
    return {};
}

namespace {

void Line(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += ' ';
    out += EscapeWord(value);
    out += '\n';
}

bool ToInt(std::string_view text, int64_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool SetField(RecordedRequest& r, std::string_view key, std::string_view word) {
    if (key == "header") {
        size_t blank = word.find(' ');
        if (blank == std::string_view::npos) return false;
        r.headers.emplace_back(Unescape(word.substr(0, blank)), Unescape(word.substr(blank + 1)));
        return true;
    }
    std::string value = Unescape(word);
    if (key == "time") return ToInt(value, r.time_ms);
    if (key == "method") r.method = value;
    else if (key == "target") r.target = value;
    else if (key == "version") r.version = value;
    else if (key == "host") r.host = value;
    else if (key == "path") r.path = value;
    else if (key == "query") r.query = value;
    else if (key == "remote") r.remote = value;
    else if (key == "proxy") r.proxy = value == "1";
    else if (key == "body") r.body = value;
    return true;
}

}  // namespace

std::string FormatRecord(const std::vector<RecordedRequest>& requests) {
    std::string out;
    for (const auto& r : requests) {
        out += "request " + std::to_string(r.seq) + "\n";
        Line(out, "time", std::to_string(r.time_ms));
        Line(out, "method", r.method);
        Line(out, "target", r.target);
        Line(out, "version", r.version);
        Line(out, "host", r.host);
        Line(out, "path", r.path);
        Line(out, "query", r.query);
        Line(out, "remote", r.remote);
        Line(out, "proxy", r.proxy ? "1" : "0");
        for (const auto& [name, value] : r.headers)
            out += "header " + EscapeWord(name) + " " + EscapeWord(value) + "\n";
        Line(out, "body", r.body);
        out += "end\n";
    }
    return out;
}

bool ParseRecord(std::string_view text, std::vector<RecordedRequest>& out) {
    std::vector<RecordedRequest> parsed;
    RecordedRequest* current = nullptr;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty()) continue;
        size_t blank = line.find(' ');
        std::string_view key = line.substr(0, blank);
        std::string_view word = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        if (key == "request") {
            if (current) return false;
            current = &parsed.emplace_back();
            if (!ToInt(word, current->seq)) return false;
        } else if (key == "end") {
            if (!current) return false;
            current = nullptr;
        } else if (!current || !SetField(*current, key, word)) {
            return false;
        }
    }
    if (current) return false;
    out = std::move(parsed);
    return true;
}

}  // namespace sitesim
