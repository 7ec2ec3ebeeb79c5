/*
 * Fetches the profile page and copies its fields into public members. Request starts the download,
 * OnReply hands the body to Parse and then raises SignalDone, and a retry comes back through
 * Request. Each field is checked on its own, so one unfit value does not hold back the others.
 */
#include "lobby/profile/Userdownload.h"

#include "kit/core/TimeCallback.h"
#include "kit/core/WString.h"
#include <algorithm>
#include <cstdint>
#include "lobby/gameservice/ReplyXml.h"

namespace lobby {
namespace {

bool IsDisplayName(const std::string& text) {
    if (!kit::CheckUtf8(text)) return false;
    // Read as unsigned so that the bytes of non-ASCII letters, 0x80 and up, are not taken for
    // negative control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool IsWebAddress(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// The integer at the start of the text, as C's atoll reads it; 0 without one.
int64_t LeadingInt64(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Stops before the next digit could overflow. 9223372036854775807 ends as
        // 922337203685477580, still far beyond int32, so the clamp gives the same result.
        if (value > (INT64_MAX - 9) / 10) break;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int32_t ClampToInt32(int64_t value) { return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

const std::string* Attribute(const XmlElement& e, size_t index) {
    return index < e.attributes.size() ? &e.attributes[index].second : nullptr;
}

}  // namespace

void Userdownload::Request() {
    // Drops a request still under way, so that only the newest one can reply.
    request.Cancel();
    request.Request()->SetUrl(pageUrl.c_str());
    request.Start(true);
}

bool Userdownload::Parse(const std::string& page) {
    std::optional<XmlElement> root = ParseReplyXml(page);
    if (!root) return false;
    for (const XmlElement& body : root->children) {
        if (body.name != "body") continue;
        for (const XmlElement& c : body.children) {
            const std::string* first = Attribute(c, 0);
            if (!first) continue;
            const std::string* second = Attribute(c, 1);
            if (c.name == "span" && *first == "name") {
                if (std::string text = BodyText(c); IsDisplayName(text)) name = text;
            } else if (c.name == "span" && *first == "time") {
                serverTime = ClampToInt32(LeadingInt64(BodyText(c)));
                // Stamped together with serverTime; ServiceTimeNow counts from this pair.
                serverTimeTick = kit::GetTickCount();
            } else if (c.name == "img" && *first == "head" && second && IsWebAddress(*second)) {
                // Also sets the big picture, as the fallback for a page without "headurl". A
                // "head" that follows a "headurl" therefore replaces it.
                headUrl = *second;
                bigHeadUrl = *second;
            } else if (c.name == "img" && *first == "headurl" && second && IsWebAddress(*second)) {
                bigHeadUrl = *second;
            }
        }
    }
    return true;
}

int32_t Userdownload::ServiceTimeNow() const {
    // The unsigned difference survives the tick counter's wrap: from 4294967000 to 704 is 1000 ms,
    // one second. The sum is made in 64 bits so that it can be clamped instead of overflowing.
    return ClampToInt32(int64_t(serverTime) + uint32_t(kit::GetTickCount() - serverTimeTick) / 1000);
}

void Userdownload::OnReply(const std::string& body) {
    Parse(body);
    // Raised after parsing, so the slots read the updated fields.
    SignalDone();
}

}  // namespace lobby
