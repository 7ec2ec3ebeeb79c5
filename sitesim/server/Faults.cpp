#include "sitesim/server/Faults.h"

#include <charconv>

#include "sitesim/server/ZipOfZeros.h"

namespace sitesim {
namespace {

template <typename Int>
bool ToNumber(const std::string& text, Int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool IsOn(const std::string& value) { return value.empty() || value == "1" || value == "true"; }

std::string Quoted(const std::string& tag) {
    if (tag.size() >= 2 && (tag.front() == '"' || tag.compare(0, 2, "W/") == 0)) return tag;
    return '"' + tag + '"';
}

// If-None-Match lists tags separated by commas, or is "*".
bool TagListed(const std::string& list, const std::string& tag) {
    if (list == "*") return true;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(start, end - start);
        size_t a = item.find_first_not_of(' '), b = item.find_last_not_of(' ');
        if (a != std::string::npos) {
            item = item.substr(a, b - a + 1);
            if (item.compare(0, 2, "W/") == 0) item = item.substr(2);
            std::string bare = tag.compare(0, 2, "W/") == 0 ? tag.substr(2) : tag;
            if (item == bare) return true;
        }
        start = end + 1;
    }
    return false;
}

int Specificity(const Fault& f) {
    int score = f.host.empty() ? 0 : 1 << 20;
    bool prefix = !f.path.empty() && f.path.back() == '*';
    return score + (prefix ? static_cast<int>(f.path.size()) : 1 << 19);
}

}  // namespace

std::string Fault::Parse(const Fields& fields) {
    for (const auto& [name, value] : fields) {
        bool ok = true;
        if (name == "path") path = value;
        else if (name == "host") host = Lower(value);
        else if (name == "times") ok = ToNumber(value, times);
        else if (name == "status") ok = ToNumber(value, status) && status >= 100 && status <= 999;
        else if (name == "location") location = value;
        else if (name == "body") body = value;
        else if (name == "content_type") content_type = value;
        else if (name == "delay_ms") ok = ToNumber(value, delay_ms) && delay_ms >= 0;
        else if (name == "hang") hang = IsOn(value);
        else if (name == "trickle_bytes") ok = ToNumber(value, trickle_bytes);
        else if (name == "trickle_ms") ok = ToNumber(value, trickle_ms) && trickle_ms >= 0;
        else if (name == "chunked") { if (IsOn(value)) framing = Framing::Chunked; }
        else if (name == "no_length") { if (IsOn(value)) framing = Framing::Close; }
        else if (name == "corrupt") corrupt = IsOn(value);
        else if (name == "cut_after") ok = ToNumber(value, cut_after) && cut_after >= 0;
        else if (name == "repeat_to") ok = ToNumber(value, repeat_to);
        else if (name == "endless") endless = IsOn(value);
        else if (name == "head") head = value;
        else if (name == "tail") tail = value;
        else if (name == "set_cookie") set_cookies.push_back(value);
        else if (name == "long_cookie") ok = ToNumber(value, long_cookie);
        else if (name == "cookie_count") ok = ToNumber(value, cookie_count);
        else if (name == "cookie_name") {
            cookie_name = value;
            ok = !value.empty() && value.find_first_of("=;") == std::string::npos;
        }
        else if (name == "cookie_size") ok = ToNumber(value, cookie_size);
        else if (name == "cookie_attributes") cookie_attributes = value;
        else if (name == "etag") etag = value;
        else if (name == "zip_entries") ok = ToNumber(value, zip_entries);
        else if (name == "zip_entry_bytes") ok = ToNumber(value, zip_entry_bytes);
        else if (name == "zip_name") ok = !(zip_name = value).empty();
        else if (name == "cache_control") headers.emplace_back("Cache-Control", value);
        else if (name == "header") {
            size_t colon = value.find(':');
            ok = colon != std::string::npos && colon > 0;
            if (ok) {
                size_t start = value.find_first_not_of(' ', colon + 1);
                headers.emplace_back(value.substr(0, colon),
                                     start == std::string::npos ? std::string() : value.substr(start));
            }
        } else {
            return "unknown fault field: " + name;
        }
        if (!ok) return "bad value for " + name + ": " + value;
    }
    if (path.empty() || path[0] != '/') return "a fault needs a path starting with '/'";
    if (zip_entries > 0) {
        body = ZipOfZeros(zip_entries, zip_entry_bytes, zip_name);
        if (body->empty()) return "no zip of " + std::to_string(zip_entries) + " entries of " +
                                  std::to_string(zip_entry_bytes) + " bytes";
        if (content_type.empty()) content_type = "application/zip";
    }
    return {};
}

bool Fault::Matches(const std::string& req_host, const std::string& req_path) const {
    if (!host.empty() && host != req_host) return false;
    if (!path.empty() && path.back() == '*') return req_path.compare(0, path.size() - 1, path, 0, path.size() - 1) == 0;
    return path == req_path;
}

void Fault::Apply(const Request& request, Reply& reply) const {
    if (status != 0 && status != reply.status) {
        reply.status = status;
        if (!body) {
            reply.body = status == 200 ? "" : "sitesim fault " + std::to_string(status) + "\n";
            reply.content_type = "text/plain; charset=utf-8";
        }
    }
    if (body) reply.body = *body;
    if (!content_type.empty()) reply.content_type = content_type;
    if (!location.empty()) reply.Header("Location", location);
    for (const auto& cookie : set_cookies) reply.Header("Set-Cookie", cookie);
    if (long_cookie > 0) reply.Header("Set-Cookie", "long=" + std::string(long_cookie, 'x') + "; Path=/");
    for (size_t i = 0; i < cookie_count; ++i)
        reply.Header("Set-Cookie", cookie_name + std::to_string(i) + "=" + std::string(cookie_size, 'v') +
                                       (cookie_attributes.empty() ? "" : "; " + cookie_attributes));
    for (const auto& [name, value] : headers) reply.Header(name, value);
    if (!etag.empty()) {
        std::string tag = Quoted(etag);
        std::erase_if(reply.headers, [](const auto& h) { return SameName(h.first, "ETag"); });
        reply.Header("ETag", tag);
        if (TagListed(request.Header("If-None-Match"), tag)) {
            reply.status = 304;
            reply.body.clear();
        }
    }
    if (corrupt)
        for (size_t i = 8; i < reply.body.size(); ++i) reply.body[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    if (framing) reply.framing = *framing;
    if (trickle_bytes > 0) {
        reply.trickle_bytes = trickle_bytes;
        reply.trickle_ms = trickle_ms;
    }
    if (cut_after >= 0) reply.cut_after = cut_after;
    if (repeat_to > 0 || endless) {
        if (reply.body.empty()) reply.body = " ";
        reply.repeat_to = repeat_to;
        reply.endless = endless;
        reply.head = head;
        reply.tail = endless ? std::string() : tail;
        if (endless && reply.framing == Framing::Length) reply.framing = Framing::Chunked;
    }
    reply.delay_ms += delay_ms;
    reply.hang = reply.hang || hang;
}

void FaultTable::Set(Fault fault) {
    std::lock_guard lock(mutex);
    std::erase_if(faults, [&](const Fault& f) { return f.host == fault.host && f.path == fault.path; });
    if (fault.times != 0) faults.push_back(std::move(fault));
}

void FaultTable::Clear() {
    std::lock_guard lock(mutex);
    faults.clear();
}

void FaultTable::Clear(const std::string& host, const std::string& path) {
    std::lock_guard lock(mutex);
    std::erase_if(faults, [&](const Fault& f) { return f.host == host && f.path == path; });
}

std::optional<Fault> FaultTable::Take(const std::string& host, const std::string& path, bool namedHost) {
    std::lock_guard lock(mutex);
    Fault* best = nullptr;
    for (auto& f : faults)
        if (f.Matches(host, path) && (!namedHost || f.host == host) && (!best || Specificity(f) > Specificity(*best)))
            best = &f;
    if (!best) return std::nullopt;
    Fault taken = *best;
    if (best->times > 0 && --best->times == 0)
        std::erase_if(faults, [&](const Fault& f) { return &f == best; });
    return taken;
}

}  // namespace sitesim
