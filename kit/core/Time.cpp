#include "kit/core/Time.h"

#include <cstdio>
#include <ctime>

namespace kit {

namespace {

constexpr int kMonthOffset[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int64 kSecondsPerDay = 86400;

// Days before month m in a common year; month 0 (the Null date's) counts as 31 days.
int MonthOffset(int m) {
    if (m >= 1 && m <= 12) return kMonthOffset[m - 1];
    return m == 0 ? 31 : 0;
}

int64 DayNumber(int64 y, int m, int d) {
    // Plain C division truncates toward zero, which the stored Null value depends on.
    int64 n = 365 * y + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400 + MonthOffset(m) + d;
    if (m > 2 && IsLeapYear(int(y))) ++n;
    return n;
}

constexpr int kFirstYear = 1, kLastYear = 9999;
const int64 kFirstDay = DayNumber(kFirstYear, 1, 1);
const int64 kLastDay = DayNumber(kLastYear, 12, 31);

// Floor division and its non-negative remainder, for a positive divisor.
int64 FloorDiv(int64 a, int64 b) { return a / b - (a % b < 0); }
int64 FloorMod(int64 a, int64 b) { return a % b + (a % b < 0 ? b : 0); }

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int GetDaysOfMonth(int m, int y) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return kDays[m - 1] + (m == 2 && IsLeapYear(y));
}

int Date::Get() const { return int(DayNumber(year, month, day)); }

void Date::Set(int64 n) {
    if (n < kFirstDay || n > kLastDay) {
        *this = Date();
        return;
    }
    // Start from an estimate of the year, then correct by whole years.
    int y = int(FloorDiv(n * 400, 146097));
    while (DayNumber(y + 1, 1, 1) <= n) ++y;
    while (DayNumber(y, 1, 1) > n) --y;
    int m = 12;
    while (m > 1 && DayNumber(y, m, 1) > n) --m;
    year = std::int16_t(y);
    month = byte(m);
    day = byte(n - DayNumber(y, m, 1) + 1);
}

bool Date::IsValid() const { return month >= 1 && month <= 12 && day >= 1 && day <= GetDaysOfMonth(month, year); }

int Date::GetDayOfWeek() const { return int(((int64(Get()) + 6) % 7 + 7) % 7); }

int Date::Compare(const Date& b) const {
    if (year != b.year) return year < b.year ? -1 : 1;
    if (month != b.month) return month < b.month ? -1 : 1;
    if (day != b.day) return day < b.day ? -1 : 1;
    return 0;
}

int64 Time::Get() const { return int64(Date::Get()) * kSecondsPerDay + hour * 3600 + minute * 60 + second; }

void Time::Set(int64 s) {
    Date::Set(FloorDiv(s, kSecondsPerDay));
    int64 rest = IsNullInstance() ? 0 : FloorMod(s, kSecondsPerDay);
    hour = byte(rest / 3600);
    minute = byte(rest / 60 % 60);
    second = byte(rest % 60);
}

bool Time::IsValid() const { return Date::IsValid() && hour < 24 && minute < 60 && second < 60; }

int Time::Compare(const Time& b) const {
    if (int c = Date::Compare(b)) return c;
    if (hour != b.hour) return hour < b.hour ? -1 : 1;
    if (minute != b.minute) return minute < b.minute ? -1 : 1;
    if (second != b.second) return second < b.second ? -1 : 1;
    return 0;
}

Time TimeFromUnix(int64 unix_seconds) {
    std::time_t t = std::time_t(unix_seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return Time();
    return Time(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int64 UnixFromTime(const Time& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;
    return int64(std::mktime(&tm));
}

void ReadTimeZone() { tzset(); }

Time GetSysTime() { return TimeFromUnix(int64(std::time(nullptr))); }
Date GetSysDate() { return GetSysTime().GetDate(); }

String AsString(const Date& d) {
    if (IsNull(d)) return String();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return String(buf);
}

String AsString(const Time& t) {
    if (IsNull(t)) return String();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return String(buf);
}

}  // namespace kit
