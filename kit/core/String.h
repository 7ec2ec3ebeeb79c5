#pragma once
#include <string>
#include <string_view>
#include "kit/core/Null.h"

namespace kit {

class WString;

// UTF-8 text as bytes: a std::string with the kit's members. Null is the empty text.
class String : public std::string {
public:
    using std::string::string;
    String() = default;
    String(Nuller) {}
    String(const std::string& s) : std::string(s) {}
    String(std::string&& s) : std::string(std::move(s)) {}
    String(std::string_view s) : std::string(s) {}
    String(const char* s, int len) : std::string(s, len < 0 ? 0 : size_t(len)) {}

    int GetLength() const { return int(size()); }
    int GetCount() const { return int(size()); }
    bool IsEmpty() const { return empty(); }
    bool IsNullInstance() const { return empty(); }
    const char* Begin() const { return c_str(); }
    const char* operator~() const { return c_str(); }
    void Clear() { clear(); }

    String Mid(int pos) const;
    String Mid(int pos, int count) const;
    String Left(int count) const;
    String Right(int count) const;
    int Find(char c, int from = 0) const;
    int Find(std::string_view s, int from = 0) const;
    int ReverseFind(char c) const;
    int ReverseFind(std::string_view s) const;
    bool StartsWith(std::string_view s) const { return std::string_view(*this).starts_with(s); }
    bool EndsWith(std::string_view s) const { return std::string_view(*this).ends_with(s); }
    String& Cat(char c) { push_back(c); return *this; }
    String& Cat(char c, int count) { append(size_t(count < 0 ? 0 : count), c); return *this; }
    String& Cat(std::string_view s) { append(s); return *this; }
    String& Cat(const char* s, int len) { append(s, size_t(len < 0 ? 0 : len)); return *this; }
    void Insert(int pos, std::string_view s);
    void Remove(int pos, int count = 1);
    void Trim(int length) { if (length >= 0 && size_t(length) < size()) resize(size_t(length)); }
    void TrimLast(int count = 1) { Trim(GetLength() - count); }
    int Replace(std::string_view what, std::string_view with);

    WString ToWString() const;
    const String& ToString() const { return *this; }
};

String AsString(int v);
String AsString(int64 v);
String AsString(double v);
String IntStr(int v);
String IntStr64(int64 v);
String ToUpper(std::string_view s);  // ASCII letters only
String ToLower(std::string_view s);
String TrimLeft(std::string_view s);
String TrimRight(std::string_view s);
String TrimBoth(std::string_view s);

// Whole-text decimal parse: optional sign, digits, nothing else, in int range; else Null.
int ScanInt(std::string_view s);
int64 ScanInt64(std::string_view s);
// Whole-text floating parse; Null when malformed.
double ScanDouble(std::string_view s);

}  // namespace kit

template <>
struct std::hash<kit::String> : std::hash<std::string> {};
