#pragma once
#include <compare>
#include <cstdint>
#include "kit/core/Null.h"
#include "kit/core/String.h"

namespace kit {

bool IsLeapYear(int year);
// Days of month 1..12 in the given year (February follows the leap rule); 0 for other months.
int GetDaysOfMonth(int month, int year);

// A calendar day. The default and Null date have year -32768, month 0, day 0.
//
// Get() is the kit's day number, the count stored in the per-user databases:
//   365·y + (y−1)/4 − (y−1)/100 + (y−1)/400 + days of the months before m (common year)
//   + 1 when m > 2 and y is a leap year + d,
// with C's truncating division (so 1970-01-01 is 719,528 and the Null date, whose month 0 counts
// as 31 days, is −11,968,235). Set() is the inverse for the days of years 1–9999; any other count
// (such as the stored Null count) gives the Null date. Counts arrive from files, so every count
// is accepted.
struct Date {
    byte day = 0;
    byte month = 0;
    std::int16_t year = -32768;

    Date() = default;
    Date(Nuller) {}
    Date(int year, int month, int day) : day(byte(day)), month(byte(month)), year(std::int16_t(year)) {}

    int Get() const;
    void Set(int64 day_number);
    static Date FromDayNumber(int64 n) { Date d; d.Set(n); return d; }

    bool IsValid() const;
    // Only the exact Null fields: the stored Null count reads back as year -32768, January 31,
    // an ordinary early date.
    bool IsNullInstance() const { return year == -32768 && month == 0 && day == 0; }
    int GetDayOfWeek() const;  // 0 Sunday .. 6 Saturday

    Date& operator+=(int days) { Set(int64(Get()) + days); return *this; }
    Date& operator-=(int days) { Set(int64(Get()) - days); return *this; }
    Date& operator++() { return *this += 1; }
    Date& operator--() { return *this -= 1; }

    bool operator==(const Date& b) const { return Compare(b) == 0; }
    std::strong_ordering operator<=>(const Date& b) const { return Compare(b) <=> 0; }
    int Compare(const Date& b) const;
};

inline Date operator+(Date d, int days) { return d += days; }
inline Date operator-(Date d, int days) { return d -= days; }
inline int operator-(const Date& a, const Date& b) { return a.Get() - b.Get(); }

// A local wall-clock moment to the second. Null has Date's Null fields and 00:00:00.
//
// Get() = Date::Get() × 86,400 + hour × 3,600 + minute × 60 + second (64-bit); this equals the
// Unix time of the same wall-clock reading plus 62,167,219,200, and the Null time gives
// −1,034,055,504,000. Set() is the inverse for the seconds of years 1–9999; any other count
// gives the Null time.
struct Time : Date {
    byte hour = 0;
    byte minute = 0;
    byte second = 0;

    Time() = default;
    Time(Nuller) {}
    Time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
        : Date(year, month, day), hour(byte(hour)), minute(byte(minute)), second(byte(second)) {}
    Time(const Date& d) : Date(d) {}

    int64 Get() const;
    void Set(int64 seconds);
    static Time FromSeconds(int64 s) { Time t; t.Set(s); return t; }

    bool IsValid() const;
    Date GetDate() const { return Date(*this); }

    Time& operator+=(int64 seconds) { Set(Get() + seconds); return *this; }
    Time& operator-=(int64 seconds) { Set(Get() - seconds); return *this; }

    bool operator==(const Time& b) const { return Compare(b) == 0; }
    std::strong_ordering operator<=>(const Time& b) const { return Compare(b) <=> 0; }
    int Compare(const Time& b) const;
};

inline Time operator+(Time t, int64 seconds) { return t += seconds; }
inline Time operator-(Time t, int64 seconds) { return t -= seconds; }
// Exact int forms, so `t + 5` does not also match Date's day arithmetic.
inline Time operator+(Time t, int seconds) { return t += seconds; }
inline Time operator-(Time t, int seconds) { return t -= seconds; }
inline int64 operator-(const Time& a, const Time& b) { return a.Get() - b.Get(); }

// Local time and date of the system clock, in the time zone last read (at the first local
// time, or by ReadTimeZone).
Time GetSysTime();
Date GetSysDate();
// Conversions between Unix time (UTC seconds since 1970) and local wall-clock time.
Time TimeFromUnix(int64 unix_seconds);
int64 UnixFromTime(const Time& local);
// Reads the time zone again ($TZ, else the system's zone file), so that a zone changed while
// the program runs applies to the local times made after it.
void ReadTimeZone();

// "YYYY-MM-DD" and "YYYY-MM-DD hh:mm:ss"; Null gives an empty text.
String AsString(const Date& d);
String AsString(const Time& t);

}  // namespace kit
