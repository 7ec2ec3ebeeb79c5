#include "kit/core/String.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "kit/core/WString.h"

namespace kit {

namespace {
size_t Clamp(int pos, size_t size) { return pos < 0 ? 0 : (size_t(pos) > size ? size : size_t(pos)); }
}  // namespace

String String::Mid(int pos) const { return String(substr(Clamp(pos, size()))); }

String String::Mid(int pos, int count) const {
    if (count <= 0) return String();
    return String(substr(Clamp(pos, size()), size_t(count)));
}

String String::Left(int count) const { return Mid(0, count); }

String String::Right(int count) const {
    if (count <= 0) return String();
    return count >= GetLength() ? *this : Mid(GetLength() - count);
}

int String::Find(char c, int from) const {
    size_t p = find(c, Clamp(from, size()));
    return p == npos ? -1 : int(p);
}

int String::Find(std::string_view s, int from) const {
    if (from < 0 || size_t(from) > size()) return -1;
    size_t p = find(s, size_t(from));
    return p == npos ? -1 : int(p);
}

int String::ReverseFind(char c) const {
    size_t p = rfind(c);
    return p == npos ? -1 : int(p);
}

int String::ReverseFind(std::string_view s) const {
    size_t p = rfind(s);
    return p == npos ? -1 : int(p);
}

void String::Insert(int pos, std::string_view s) { insert(Clamp(pos, size()), s); }

void String::Remove(int pos, int count) {
    if (count > 0) erase(Clamp(pos, size()), size_t(count));
}

int String::Replace(std::string_view what, std::string_view with) {
    if (what.empty()) return 0;
    int n = 0;
    for (size_t p = find(what); p != npos; p = find(what, p + with.size()), ++n)
        replace(p, what.size(), with);
    return n;
}

WString String::ToWString() const { return ToUtf16(*this); }

String AsString(int v) { return String(std::to_string(v)); }
String AsString(int64 v) { return String(std::to_string(v)); }
String AsString(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return String(buf);
}
String IntStr(int v) { return IsNull(v) ? String() : AsString(v); }
String IntStr64(int64 v) { return IsNull(v) ? String() : AsString(v); }

String ToUpper(std::string_view s) {
    String r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return r;
}

String ToLower(std::string_view s) {
    String r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
}  // namespace

String TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return String(s);
}

String TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return String(s);
}

String TrimBoth(std::string_view s) { return TrimLeft(TrimRight(s)); }

namespace {
template <class T>
T ScanWhole(std::string_view s, T null) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return null;
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v == null) return null;
    return v;
}
}  // namespace

int ScanInt(std::string_view s) { return ScanWhole<int>(s, Null); }
int64 ScanInt64(std::string_view s) { return ScanWhole<int64>(s, Null); }

double ScanDouble(std::string_view s) {
    std::string t(s);
    if (t.empty() || IsBlank(t.front())) return Null;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (errno == ERANGE || end != t.c_str() + t.size()) return Null;
    return v;
}

}  // namespace kit
