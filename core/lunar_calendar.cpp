/*
 * Converts dates between the Gregorian and the Chinese lunar calendar by way of one running day
 * count. SolarToLunarDay turns its date into a day offset and walks it down through the lunar
 * years, then the months; LunarToSolar adds the same lengths up and lets DateOfDayNumber split the
 * sum into a date. Month lengths and leap months are unpacked from the bit tables, year lengths
 * summed from them at compile time. All data is constant, so calls need no order, and input out of
 * range gives a zero value.
 */
#include "core/lunar_calendar.h"

#include <array>

#include "core/lunar_tables.h"

namespace core {
namespace {

// Days before each month in a common year; DayNumber adds the leap day for months after February.
constexpr int kCumulativeDays[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr bool InTables(int year) noexcept { return year >= kFirstLunarYear && year <= kLastLunarYear; }

// Two years share a byte, the earlier in the high nibble: 1901 is the high half of byte 0, 1902
// the low half. 0 means no leap month.
constexpr int LeapMonthOf(int year) noexcept {
    if (!InTables(year)) return 0;
    const int c = year - kFirstLunarYear;
    const int byte = kLunarLeapMonths[c / 2];
    return (c % 2 == 0) ? (byte >> 4) : (byte & 0x0F);
}

constexpr LunarMonthLength MonthDaysOf(int year, int month) noexcept {
    if (!InTables(year) || month < 1 || month > 12) return {};
    const int leap = LeapMonthOf(year);
    const unsigned word = kLunarMonthBits[year - kFirstLunarYear];
    // Months lie from bit 15 down in the order they occur, and a leap month takes the bit after
    // its namesake, pushing later months one lower. With leap month 4, month 4 is bit 12, the leap
    // month bit 11 and month 5 bit 10.
    const int bit = (leap != 0 && month > leap) ? 15 - month : 16 - month;
    LunarMonthLength length;
    length.days = (word >> bit) & 1u ? 30 : 29;
    if (month == leap) length.leapDays = (word >> (bit - 1)) & 1u ? 30 : 29;
    return length;
}

constexpr int YearDaysOf(int year) noexcept {
    if (!InTables(year)) return 0;
    int total = 0;
    for (int m = 1; m <= 12; ++m) {
        const LunarMonthLength l = MonthDaysOf(year, m);
        total += l.days + l.leapDays;
    }
    return total;
}

// The conversion walks up to 150 years; their lengths come straight from the
// tables, so work them out once, at compile time.
constexpr std::array<std::int16_t, kLunarTableYears> kYearDays = [] {
    std::array<std::int16_t, kLunarTableYears> days{};
    for (int i = 0; i < kLunarTableYears; ++i) days[i] = static_cast<std::int16_t>(YearDaysOf(kFirstLunarYear + i));
    return days;
}();

constexpr int kDay0 = 693961;   // DayNumber(1901, 1, 1), lunar 1900-11-11
constexpr int kFirstDay = -10;  // 22 December 1900, lunar 1900-11-01
// Day offsets below are from 1 January 1901; see the three dates in SolarToLunar.
constexpr int kLunarNewYear1901 = 49;

}  // namespace

bool IsGregorianLeapYear(int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int GregorianMonthDays(int year, int month) noexcept {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kDays[month - 1] + (month == 2 && IsGregorianLeapYear(year) ? 1 : 0);
}

bool IsGregorianDate(int year, int month, int day) noexcept {
    return year >= kFirstGregorianYear && year <= kLastGregorianYear && day >= 1 &&
           day <= GregorianMonthDays(year, month);
}

int DayNumber(int year, int month, int day) noexcept {
    if (!IsGregorianDate(year, month, day)) return 0;
    const int p = year - 1;
    // The quotients count the leap days of the whole years before. For 1 January 1901, p is 1900:
    // 693500 + 475 - 19 + 4 + 0 + 1 = 693961, which is kDay0.
    int n = 365 * p + p / 4 - p / 100 + p / 400 + kCumulativeDays[month - 1] + day;
    if (IsGregorianLeapYear(year) && month > 2) ++n;
    return n;
}

int DayNumber(const SolarDate& date) noexcept { return DayNumber(date.year, date.month, date.day); }

SolarDate DateOfDayNumber(int n) noexcept {
    if (n < 1) return {};
    // Whole 400-, 100-, 4- and 1-year cycles from 1 January of year 1.
    int rest = n - 1;
    const int q400 = rest / 146097;
    rest %= 146097;
    // The last day of a 400-year cycle divides to 4, as the cycle has one day more than four
    // centuries. Holding it at 3 keeps 31 December 400 in year 400; q1 is held for the same reason
    // at the end of a leap year.
    const int q100 = rest / 36524 == 4 ? 3 : rest / 36524;
    rest -= q100 * 36524;
    const int q4 = rest / 1461;
    rest %= 1461;
    const int q1 = rest / 365 == 4 ? 3 : rest / 365;
    rest -= q1 * 365;
    SolarDate date{400 * q400 + 100 * q100 + 4 * q4 + q1 + 1, 1, 1};
    while (rest >= GregorianMonthDays(date.year, date.month)) rest -= GregorianMonthDays(date.year, date.month++);
    date.day = rest + 1;
    return date;
}

int LunarLeapMonth(int year) noexcept { return LeapMonthOf(year); }

LunarMonthLength LunarMonthDays(int year, int month) noexcept { return MonthDaysOf(year, month); }

int LunarYearDays(int year) noexcept { return InTables(year) ? kYearDays[year - kFirstLunarYear] : 0; }

// Known dates behind the constants: lunar 1900-11-01 = 22 December 1900,
// lunar 1900-12-01 = 20 January 1901, lunar 1901-01-01 = 19 February 1901.
LunarDay SolarToLunarDay(int year, int month, int day) noexcept {
    // An impossible date (30 February) is no date, not the day it would run into.
    if (!IsGregorianDate(year, month, day) || year < 1900 || year > 2051) return {};
    int n = DayNumber(year, month, day) - kDay0;
    if (n < kFirstDay) return {};

    // Lunar 1900's last two months, before the tables begin: 29 and 30 days.
    if (n < kLunarNewYear1901) {
        // Offset 19 is 20 January 1901 and gives day 1; offset -10 below is 22 December 1900 and
        // gives day 1 of month 11.
        if (n >= 19) return {{1900, 12, static_cast<std::uint16_t>(n - 18)}, false, 30};
        return {{1900, 11, static_cast<std::uint16_t>(n + 11)}, false, 29};
    }

    // From here n counts from 0 at lunar 1901-01-01, so a remainder of 0 is the first day of a
    // year or month.
    n -= kLunarNewYear1901;
    int lunarYear = kFirstLunarYear;
    while (true) {
        // Must come before the lookup below, which would otherwise read past the end of kYearDays.
        if (lunarYear > kLastLunarYear) return {};  // past the end of the tables
        const int length = kYearDays[lunarYear - kFirstLunarYear];
        if (n < length) break;
        n -= length;
        ++lunarYear;
    }

    const int leap = LeapMonthOf(lunarYear);
    const auto at = [lunarYear](int m, int rest, bool inLeap, int days) {
        return LunarDay{{static_cast<std::uint16_t>(lunarYear), static_cast<std::uint16_t>(m),
                         static_cast<std::uint16_t>(rest + 1)},
                        inLeap,
                        days};
    };
    for (int i = 1; i <= 12; ++i) {
        const LunarMonthLength l = MonthDaysOf(lunarYear, i);
        if (n < l.days) return at(i, n, false, l.days);
        n -= l.days;
        // The leap month follows its namesake, so its days are tried only after the ordinary
        // month's are used up.
        if (i == leap) {
            if (n < l.leapDays) return at(i, n, true, l.leapDays);  // reported as month i
            n -= l.leapDays;
        }
    }
    return {};  // not reached: the year walk stops inside the year
}

LunarDate SolarToLunar(int year, int month, int day) noexcept { return SolarToLunarDay(year, month, day).date; }

SolarDate LunarToSolar(int year, int month, bool leap, int day) noexcept {
    if (!InTables(year) || month < 1 || month > 12 || day < 1) return {};
    const LunarMonthLength asked = MonthDaysOf(year, month);
    if (day > (leap ? asked.leapDays : asked.days)) return {};  // also a leap month the year lacks
    // The day number of lunar 1901-01-01 itself, hence the day - 1 at the end.
    int n = kDay0 + kLunarNewYear1901;
    for (int y = kFirstLunarYear; y < year; ++y) n += kYearDays[y - kFirstLunarYear];
    for (int m = 1; m < month; ++m) {
        const LunarMonthLength l = MonthDaysOf(year, m);
        n += l.days + l.leapDays;
    }
    // A day in the leap month has the whole ordinary month of the same number before it.
    if (leap) n += asked.days;
    return DateOfDayNumber(n + day - 1);
}

}  // namespace core
