#include "kit/core/Value.h"

#include <cmath>
#include <cstdio>

namespace kit {

int NewValueTypeNo() {
    static std::atomic<int> next{RICH_V};
    return next++;
}

namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

const RichValueRep* Value::GetRich() const {
    auto* p = std::get_if<std::shared_ptr<const RichValueRep>>(&data);
    return p ? p->get() : nullptr;
}

int Value::GetType() const {
    if (const RichValueRep* r = GetRich()) return r->GetType();
    return int(data.index());
}

bool Value::IsNullInstance() const {
    return std::visit(Overload{
                          [](std::monostate) { return true; },
                          [](bool) { return false; },
                          [](const std::shared_ptr<const RichValueRep>& r) { return r->IsNullValue(); },
                          [](const auto& v) { return IsNull(v); },
                      },
                      data);
}

bool IsNumber(const Value& v) { return v.Is<bool>() || v.Is<int>() || v.Is<int64>() || v.Is<double>(); }

double Value::ToDouble() const {
    if (IsNullInstance()) return Null;
    if (auto* b = std::get_if<bool>(&data)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<int>(&data)) return double(*i);
    if (auto* i = std::get_if<int64>(&data)) return double(*i);
    if (auto* d = std::get_if<double>(&data)) return *d;
    return Null;
}

int64 Value::ToInt64() const {
    if (IsNullInstance()) return Null;
    if (auto* b = std::get_if<bool>(&data)) return *b;
    if (auto* i = std::get_if<int>(&data)) return *i;
    if (auto* i = std::get_if<int64>(&data)) return *i;
    if (auto* d = std::get_if<double>(&data)) {
        // Out-of-range doubles have no integer form.
        if (!(std::fabs(*d) < 9.2e18)) return Null;
        return int64(*d);
    }
    return Null;
}

int Value::ToInt() const {
    int64 v = ToInt64();
    if (IsNull(v) || v < INT_MIN + 1 || v > INT_MAX) return Null;
    return int(v);
}

bool Value::ToBool() const {
    if (IsNullInstance() || !IsNumber()) return false;
    return ToDouble() != 0.0;
}

Color Value::ToColor() const {
    auto* c = std::get_if<Color>(&data);
    return c ? *c : Color();
}

Date Value::ToDate() const {
    if (auto* d = std::get_if<Date>(&data)) return *d;
    if (auto* t = std::get_if<Time>(&data)) return t->GetDate();
    return Date();
}

Time Value::ToTime() const {
    if (auto* t = std::get_if<Time>(&data)) return *t;
    if (auto* d = std::get_if<Date>(&data)) return IsNull(*d) ? Time() : Time(*d);
    return Time();
}

String AsString(Color c) {
    if (IsNull(c)) return String();
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.GetR(), c.GetG(), c.GetB());
    return String(buf);
}

String Value::ToString() const {
    if (IsNullInstance()) return String();
    return std::visit(Overload{
                          [](std::monostate) { return String(); },
                          [](bool b) { return String(b ? "true" : "false"); },
                          [](const String& s) { return s; },
                          [](const std::shared_ptr<const RichValueRep>& r) { return r->AsText(); },
                          [](const auto& v) { return AsString(v); },
                      },
                      data);
}

namespace {

// Order of kinds for Compare: Null, numbers, texts, dates/times, colours, rich kinds.
int KindRank(const Value& v) {
    if (IsNull(v)) return 0;
    if (IsNumber(v)) return 1;
    if (v.Is<String>()) return 2;
    if (IsDateTime(v)) return 3;
    if (v.Is<Color>()) return 4;
    return 5;
}

template <class T>
int Sign(const T& a, const T& b) { return a < b ? -1 : b < a ? 1 : 0; }

}  // namespace

bool Value::operator==(const Value& b) const {
    bool an = IsNullInstance(), bn = b.IsNullInstance();
    if (an || bn) return an && bn;
    if (IsNumber() && b.IsNumber()) {
        if (data.index() != 4 && b.data.index() != 4) return ToInt64() == b.ToInt64();
        return ToDouble() == b.ToDouble();
    }
    if (IsDateTime(*this) && IsDateTime(b)) return ToTime() == b.ToTime();
    if (data.index() != b.data.index()) return false;
    if (const RichValueRep* r = GetRich()) {
        const RichValueRep* s = b.GetRich();
        return r == s || (r->GetType() == s->GetType() && r->IsEqual(*s));
    }
    return data == b.data;
}

int Value::Compare(const Value& b) const {
    int ka = KindRank(*this), kb = KindRank(b);
    if (ka != kb) return ka < kb ? -1 : 1;
    switch (ka) {
    case 0: return 0;
    case 1:
        if (data.index() != 4 && b.data.index() != 4) return Sign(ToInt64(), b.ToInt64());
        return Sign(ToDouble(), b.ToDouble());
    case 2: return Sign<std::string>(std::get<String>(data), std::get<String>(b.data));
    case 3: return ToTime().Compare(b.ToTime());
    case 4: return Sign(ToColor().GetRaw(), b.ToColor().GetRaw());
    default:
        if (GetType() != b.GetType()) return Sign(GetType(), b.GetType());
        return *this == b ? 0 : Sign(GetRich(), b.GetRich());
    }
}

}  // namespace kit
