#include "kit/native/MessageWire.h"

#include <cstdlib>
#include <cstring>

namespace kit::wire {

std::string Encode(const Header& h, std::string_view payload) {
    Header copy = h;
    copy.magic = kMagic;
    copy.length = std::uint32_t(payload.size());
    std::string out(sizeof(Header) + payload.size(), '\0');
    std::memcpy(out.data(), &copy, sizeof copy);
    if (!payload.empty()) std::memcpy(out.data() + sizeof copy, payload.data(), payload.size());
    return out;
}

ParseResult TakeRecord(std::string& buffer, Record& out) {
    if (buffer.size() < sizeof(Header)) return ParseResult::NeedMore;
    Header h;
    std::memcpy(&h, buffer.data(), sizeof h);
    bool known = h.kind == Kind::Post || h.kind == Kind::CopyData || h.kind == Kind::Ack;
    if (h.magic != kMagic || !known || h.length > kMaxPayloadBytes) return ParseResult::Malformed;
    if (h.kind != Kind::CopyData && h.length != 0) return ParseResult::Malformed;
    if (buffer.size() < sizeof(Header) + h.length) return ParseResult::NeedMore;
    out.header = h;
    out.payload.assign(buffer, sizeof(Header), h.length);
    buffer.erase(0, sizeof(Header) + h.length);
    return ParseResult::Record;
}

namespace {
// The display the endpoint belongs to, reduced to file-name characters.
std::string DisplayTag() {
    const char* d = std::getenv("DISPLAY");
    std::string tag;
    for (const char* p = d ? d : ""; *p; ++p) {
        char c = *p;
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        tag.push_back(plain ? c : '_');
    }
    return tag.empty() ? std::string("none") : tag;
}
}  // namespace

std::string EndpointPath(const std::string& folder, std::uint32_t hwnd) {
    return folder + "/" + DisplayTag() + "-" + std::to_string(hwnd);
}

}  // namespace kit::wire
