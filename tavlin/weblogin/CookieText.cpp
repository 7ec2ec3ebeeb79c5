#include "tavlin/weblogin/CookieText.h"

#include <cstring>

namespace tavlin {
namespace {

std::string Encode(const std::string& text, const char* keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alnum || (c != 0 && std::strchr(keep, c))) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string UrlEncode(const std::string& text) { return Encode(text, "!()*,-./_~"); }

std::string FormEncode(const std::string& text) { return Encode(text, "-_.!~*'()"); }

std::string GetCookieValue(const std::string& name, const std::string& text) {
    const std::string key = name + "=";
    for (size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + 1)) {
        if (pos != 0 && text[pos - 1] != ' ' && text[pos - 1] != ';') continue;
        size_t start = pos + key.size();
        size_t end = text.find(';', start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return {};
}

}  // namespace tavlin
