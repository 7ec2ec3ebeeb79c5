#pragma once
#include <atomic>
#include <memory>
#include <typeinfo>
#include <type_traits>
#include <utility>
#include <variant>
#include "kit/core/Color.h"
#include "kit/core/Null.h"
#include "kit/core/String.h"
#include "kit/core/Time.h"

namespace kit {

// Type numbers of the kinds Value holds itself. Kinds from other kit folders get numbers from
// ValueTypeNo<T>() (RICH_V and up).
enum ValueType : int {
    VOID_V = 0,
    BOOL_V = 1,
    INT_V = 2,
    INT64_V = 3,
    DOUBLE_V = 4,
    STRING_V = 5,
    COLOR_V = 6,
    DATE_V = 7,
    TIME_V = 8,
    RICH_V = 100,
};

// A value of another kit folder held in a Value (see "Extension point" below).
class RichValueRep {
public:
    virtual ~RichValueRep() = default;
    virtual int GetType() const = 0;
    virtual bool IsNullValue() const = 0;
    virtual bool IsEqual(const RichValueRep& b) const = 0;  // b has the same type
    virtual String AsText() const = 0;
};

// A unique number for a kind T held as a rich value; stable for the life of the process.
int NewValueTypeNo();
template <class T>
int ValueTypeNo() {
    static const int no = NewValueTypeNo();
    return no;
}

namespace detail {
template <class T, class = void> struct HasIsNull : std::false_type {};
template <class T> struct HasIsNull<T, std::void_t<decltype(IsNull(std::declval<const T&>()))>> : std::true_type {};
template <class T, class = void> struct HasEq : std::false_type {};
template <class T> struct HasEq<T, std::void_t<decltype(std::declval<const T&>() == std::declval<const T&>())>> : std::true_type {};
template <class T, class = void> struct HasAsString : std::false_type {};
template <class T> struct HasAsString<T, std::void_t<decltype(AsString(std::declval<const T&>()))>> : std::true_type {};

template <class T>
class RichValueOf final : public RichValueRep {
public:
    explicit RichValueOf(T v) : v(std::move(v)) {}
    int GetType() const override { return ValueTypeNo<T>(); }
    bool IsNullValue() const override {
        if constexpr (HasIsNull<T>::value) return IsNull(v);
        else return false;
    }
    bool IsEqual(const RichValueRep& b) const override {
        if constexpr (HasEq<T>::value) return v == static_cast<const RichValueOf&>(b).v;
        else return this == &b;
    }
    String AsText() const override {
        if constexpr (HasAsString<T>::value) return String(AsString(v));
        else return String();
    }
    const T& Get() const { return v; }

private:
    T v;
};
}  // namespace detail

// A copyable value of any kind the kit passes around: void (Null), bool, int, int64, double,
// String, Color, Date, Time, and kinds of higher kit folders ("rich" values).
//
// Extension point: any copyable class T can be stored with Value::Make(T) (or a conversion
// operator in T that calls it, e.g. `operator Value() const { return Value::Make(*this); }`).
// Is<T>() / IsType<T>(v) test for it and To<T>() returns a copy, or T() when the value holds
// another kind. If IsNull(T) exists it decides IsNull(Value); if == exists it decides equality
// (otherwise only copies of the same Value are equal); AsString(T) gives ToString(). Rich
// values are shared, immutable and cheap to copy. kit_core knows nothing of those types.
class Value {
public:
    Value() = default;
    Value(Nuller) {}
    Value(bool b) : data(b) {}
    Value(int i) : data(i) {}
    Value(int64 i) : data(i) {}
    Value(unsigned i) : data(int64(i)) {}
    Value(long long i) : data(int64(i)) {}
    Value(unsigned long i) : data(int64(i)) {}
    Value(double d) : data(d) {}
    Value(const String& s) : data(s) {}
    Value(String&& s) : data(std::move(s)) {}
    Value(const char* s) : data(String(s)) {}
    Value(const std::string& s) : data(String(s)) {}
    Value(Color c) : data(c) {}
    Value(const Date& d) : data(d) {}
    Value(const Time& t) : data(t) {}

    template <class T>
    static Value Make(T v) {
        Value r;
        r.data = std::shared_ptr<const RichValueRep>(std::make_shared<detail::RichValueOf<T>>(std::move(v)));
        return r;
    }

    int GetType() const;
    bool IsVoid() const { return data.index() == 0; }
    bool IsNullInstance() const;

    template <class T>
    bool Is() const {
        if constexpr (std::is_same_v<T, bool>) return data.index() == 1;
        else if constexpr (std::is_same_v<T, int>) return data.index() == 2;
        else if constexpr (std::is_same_v<T, int64>) return data.index() == 3;
        else if constexpr (std::is_same_v<T, double>) return data.index() == 4;
        else if constexpr (std::is_same_v<T, String>) return data.index() == 5;
        else if constexpr (std::is_same_v<T, Color>) return data.index() == 6;
        else if constexpr (std::is_same_v<T, Date>) return data.index() == 7;
        else if constexpr (std::is_same_v<T, Time>) return data.index() == 8;
        else return GetRich() && GetRich()->GetType() == ValueTypeNo<T>();
    }
    // The held T, or T() for another kind. Numbers convert among themselves, a Time to its Date
    // and a Date to a Time at midnight.
    template <class T>
    T To() const {
        if constexpr (std::is_same_v<T, bool>) return ToBool();
        else if constexpr (std::is_same_v<T, int>) return ToInt();
        else if constexpr (std::is_same_v<T, int64>) return ToInt64();
        else if constexpr (std::is_same_v<T, double>) return ToDouble();
        else if constexpr (std::is_same_v<T, String>) return ToString();
        else if constexpr (std::is_same_v<T, Color>) return ToColor();
        else if constexpr (std::is_same_v<T, Date>) return ToDate();
        else if constexpr (std::is_same_v<T, Time>) return ToTime();
        else {
            if (!Is<T>()) return T();
            return static_cast<const detail::RichValueOf<T>*>(GetRich())->Get();
        }
    }

    // Null numbers become Null of the target; non-numbers become Null.
    bool ToBool() const;
    int ToInt() const;
    int64 ToInt64() const;
    double ToDouble() const;
    Color ToColor() const;
    Date ToDate() const;
    Time ToTime() const;
    // Text of the value: the string itself, decimal numbers, "true"/"false", "YYYY-MM-DD[ hh:mm:ss]",
    // a colour as "#RRGGBB"; Null of any kind gives an empty text.
    String ToString() const;

    operator bool() const { return ToBool(); }
    operator int() const { return ToInt(); }
    operator int64() const { return ToInt64(); }
    operator double() const { return ToDouble(); }
    operator String() const { return ToString(); }
    operator Color() const { return ToColor(); }
    operator Date() const { return ToDate(); }
    operator Time() const { return ToTime(); }

    // Equality: two Nulls are equal whatever their kinds; numbers compare by value, a Date
    // equals the Time at its midnight; otherwise kinds must match.
    bool operator==(const Value& b) const;
    // Total order for sorting: Null first, then numbers, texts, dates and times, colours, others
    // by kind. Answers -1, 0 or 1.
    int Compare(const Value& b) const;
    bool operator<(const Value& b) const { return Compare(b) < 0; }
    // Exact overloads, so comparing with a plain value is not ambiguous with the conversions.
    bool operator==(int b) const { return *this == Value(b); }
    bool operator==(int64 b) const { return *this == Value(b); }
    bool operator==(double b) const { return *this == Value(b); }
    bool operator==(bool b) const { return *this == Value(b); }
    bool operator==(const char* b) const { return *this == Value(b); }
    bool operator==(const String& b) const { return *this == Value(b); }
    bool operator==(Color b) const { return *this == Value(b); }

    const RichValueRep* GetRich() const;

private:
    bool IsNumber() const { return data.index() >= 1 && data.index() <= 4; }

    std::variant<std::monostate, bool, int, int64, double, String, Color, Date, Time,
                 std::shared_ptr<const RichValueRep>>
        data;
};

inline bool IsString(const Value& v) { return v.Is<String>(); }
bool IsNumber(const Value& v);
inline bool IsDateTime(const Value& v) { return v.Is<Date>() || v.Is<Time>(); }
template <class T>
bool IsType(const Value& v) { return v.Is<T>(); }
inline String AsString(const Value& v) { return v.ToString(); }
String AsString(Color c);

}  // namespace kit
