#include "kit/core/Time.h"

#include <gtest/gtest.h>
#include <climits>
#include <cstdint>

using namespace kit;

TEST(Date, DayNumbersOfKnownDays) {
    struct Case { Date d; int n; };
    const Case cases[] = {
        {Date(1970, 1, 1), 719528},
        {Date(1970, 1, 2), 719529},
        {Date(2000, 2, 29), 730544},
        {Date(2000, 3, 1), 730545},
        {Date(1900, 3, 1), 694020},  // 1900 is not a leap year
        {Date(2024, 12, 31), 739616},
        {Date(1, 1, 1), 366},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.d.Get(), c.n) << AsString(c.d);
        Date back;
        back.Set(c.n);
        EXPECT_EQ(back, c.d) << c.n;
    }
}

TEST(Date, NullDateKeepsTheStoredDayNumber) {
    Date d;
    EXPECT_TRUE(IsNull(d));
    EXPECT_EQ(d.Get(), -11968235);
    EXPECT_EQ(Time().Get(), -1034055504000LL);
    EXPECT_TRUE(IsNull(Time(Null)));
    // The stored Null count lies before year 1, so it reads back as Null again.
    EXPECT_TRUE(IsNull(Time::FromSeconds(Time().Get())));
    EXPECT_TRUE(IsNull(Date::FromDayNumber(Date().Get())));
}

// Counts come from files: anything outside years 1-9999 reads as Null, at once.
TEST(Date, CountsOutsideTheCalendarReadAsNull) {
    const int64 first_day = 366, last_day = 3652424;  // 0001-01-01, 9999-12-31
    struct DayCase { int64 n; Date want; };
    const DayCase days[] = {
        {first_day, Date(1, 1, 1)},
        {last_day, Date(9999, 12, 31)},
        {first_day - 1, Date()},
        {last_day + 1, Date()},
        {0, Date()},
        {INT_MAX, Date()},
        {INT_MIN, Date()},
        {INT64_MAX, Date()},
        {INT64_MIN, Date()},
    };
    for (const DayCase& c : days) {
        Date d = Date::FromDayNumber(c.n);
        EXPECT_EQ(IsNull(d), IsNull(c.want)) << c.n;
        EXPECT_EQ(d, c.want) << c.n;
    }
    struct SecondCase { int64 s; Time want; };
    const SecondCase seconds[] = {
        {first_day * 86400, Time(1, 1, 1)},
        {(last_day + 1) * 86400 - 1, Time(9999, 12, 31, 23, 59, 59)},
        {first_day * 86400 - 1, Time()},
        {(last_day + 1) * 86400, Time()},
        {INT64_MAX, Time()},
        {INT64_MIN, Time()},
        {INT64_MIN + 1, Time()},
        {-1, Time()},
    };
    for (const SecondCase& c : seconds) {
        Time t = Time::FromSeconds(c.s);
        EXPECT_EQ(IsNull(t), IsNull(c.want)) << c.s;
        EXPECT_EQ(t, c.want) << c.s;
        EXPECT_EQ(t.hour + t.minute + t.second, c.want.hour + c.want.minute + c.want.second) << c.s;
    }
    EXPECT_TRUE(IsNull(Date(9999, 12, 31) + 1));
    EXPECT_TRUE(IsNull(Date(1, 1, 1) - 1));
    EXPECT_TRUE(IsNull(Time(9999, 12, 31, 23, 59, 59) + 1));
}

TEST(Date, SetIsTheInverseOfGetAcrossCenturies) {
    for (int n = Date(1599, 12, 1).Get(); n < Date(2401, 3, 1).Get(); n += 17) {
        Date d = Date::FromDayNumber(n);
        ASSERT_TRUE(d.IsValid()) << n;
        ASSERT_EQ(d.Get(), n);
    }
}

TEST(Date, CalendarHelpers) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(GetDaysOfMonth(2, 2024), 29);
    EXPECT_EQ(GetDaysOfMonth(2, 2100), 28);
    EXPECT_EQ(GetDaysOfMonth(4, 2023), 30);
    EXPECT_EQ(GetDaysOfMonth(13, 2023), 0);
    EXPECT_EQ(Date(1970, 1, 1).GetDayOfWeek(), 4);  // Thursday
    EXPECT_EQ(Date(2024, 2, 28) + 2, Date(2024, 3, 1));
    EXPECT_EQ(Date(2025, 1, 1) - Date(2024, 1, 1), 366);
    EXPECT_FALSE(Date(2023, 2, 29).IsValid());
    EXPECT_LT(Date(), Date(1, 1, 1));
}

TEST(Time, SecondCountMatchesUnixOffset) {
    // The count equals the Unix time of the same wall-clock reading plus 62,167,219,200.
    EXPECT_EQ(Time(1970, 1, 1, 0, 0, 0).Get(), 62167219200LL);
    EXPECT_EQ(Time(2001, 9, 9, 1, 46, 40).Get(), 1000000000LL + 62167219200LL);
    Time t = Time::FromSeconds(Time(2024, 2, 29, 23, 59, 59).Get() + 1);
    EXPECT_EQ(t, Time(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(Time(2024, 3, 1) - Time(2024, 2, 29, 23, 59, 59), 1);
    EXPECT_EQ(Time(2024, 3, 1) - 1, Time(2024, 2, 29, 23, 59, 59));  // seconds, not days
    EXPECT_EQ(Time(2024, 3, 1) + 86400, Time(2024, 3, 2));
    EXPECT_EQ(Time(2024, 3, 1) + int64(60), Time(2024, 3, 1, 0, 1, 0));
    EXPECT_EQ(AsString(Time(2024, 3, 1, 7, 5, 9)), "2024-03-01 07:05:09");
    EXPECT_EQ(AsString(Time()), "");
}

TEST(Time, LocalConversionsRoundTrip) {
    Time now = GetSysTime();
    ASSERT_TRUE(now.IsValid());
    EXPECT_EQ(GetSysDate().year, now.year);
    EXPECT_EQ(TimeFromUnix(UnixFromTime(now)), now);
    EXPECT_GT(now, Time(2020, 1, 1));
}
