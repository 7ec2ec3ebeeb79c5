#include "sitesim/endpoints/SignedForm.h"

#include <cstdio>
#include <ctime>

#include "sitesim/endpoints/LoginState.h"

#ifndef SITESIM_SIGNING_WORD
#error "SITESIM_SIGNING_WORD comes from the build setting LOBBY_SIGNING_WORD"
#endif

namespace sitesim {
namespace {

// The moment a time text names in the site's local time; false unless it is written exactly
// as a signed form writes it.
bool ParseTimeText(const std::string& text, std::time_t& out) {
    std::tm t{};
    int n = 0;
    if (text.size() == 10) {
        if (std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &t.tm_mon, &t.tm_mday, &t.tm_year, &n) != 3) return false;
    } else if (text.size() == 19) {
        if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &t.tm_mon, &t.tm_mday, &t.tm_year, &t.tm_hour,
                        &t.tm_min, &t.tm_sec, &n) != 6)
            return false;
    } else {
        return false;
    }
    if (size_t(n) != text.size()) return false;
    t.tm_mon -= 1;
    t.tm_year -= 1900;
    t.tm_isdst = -1;
    out = std::mktime(&t);
    if (out == std::time_t(-1)) return false;
    // Round trip: the text must be the canonical form of that moment.
    std::tm back{};
    localtime_r(&out, &back);
    char again[80];  // room for any int in every field
    if (back.tm_hour == 0 && back.tm_min == 0 && back.tm_sec == 0)
        std::snprintf(again, sizeof again, "%02d/%02d/%04d", back.tm_mon + 1, back.tm_mday, back.tm_year + 1900);
    else
        std::snprintf(again, sizeof again, "%02d/%02d/%04d %02d:%02d:%02d", back.tm_mon + 1, back.tm_mday,
                      back.tm_year + 1900, back.tm_hour, back.tm_min, back.tm_sec);
    return text == again;
}

}  // namespace

std::string SignatureFor(const std::string& timeText) { return Md5Hex(timeText + SITESIM_SIGNING_WORD); }

std::string CheckSignedForm(const Request& request) {
    Fields fields = request.RawFormFields();
    if (fields.size() < 2 || fields[fields.size() - 2].first != "time" || fields.back().first != "date")
        return "the form does not end with time and date";
    const std::string& time = fields[fields.size() - 2].second;
    std::time_t when = 0;
    if (!ParseTimeText(time, when)) return "malformed time";
    const std::time_t now = std::time(nullptr);
    if (when < now - kSignedSkewSeconds || when > now + kSignedSkewSeconds) return "time too far from the site's";
    if (fields.back().second != SignatureFor(time)) return "wrong signature";
    return {};
}

}  // namespace sitesim
