// Gregorian to Chinese lunar date conversion over the lunar years 1901-2050,
// from two compact tables (one bit per month length, one nibble per leap month).
#pragma once

#include <cstdint>

namespace core {

// A leap month carries the number of the month it follows, with no mark.
// year 0 means "no lunar date": the Gregorian date lies outside the tables.
struct LunarDate {
    std::uint16_t year = 0;   // the Gregorian year in which the lunar year begins
    std::uint16_t month = 0;  // 1..12
    std::uint16_t day = 0;    // 1..30

    bool IsValid() const noexcept { return year != 0; }
    friend bool operator==(const LunarDate& a, const LunarDate& b) noexcept {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
};

// A lunar date with what the month it lies in is: the festivals skip leap
// months and 除夕 is the last day of the twelfth month.
struct LunarDay {
    LunarDate date;     // year 0 outside the tables, as SolarToLunar
    bool leap = false;  // the date lies in a leap month
    int monthDays = 0;  // the length of its month (29 or 30)
};

// A Gregorian date; year 0 means none.
struct SolarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    bool IsValid() const noexcept { return year != 0; }
    friend bool operator==(const SolarDate& a, const SolarDate& b) noexcept {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
};

struct LunarMonthLength {
    int days = 0;      // 29 or 30; 0 outside the tables
    int leapDays = 0;  // length of the leap month that follows, or 0
};

constexpr int kFirstLunarYear = 1901;  // first year the tables describe
constexpr int kLastLunarYear = 2050;   // last year the tables describe

// The years the date functions take; anything else is refused before any
// arithmetic, which far outside would overflow.
constexpr int kFirstGregorianYear = 1;
constexpr int kLastGregorianYear = 9999;

// Whether the date exists: a year of the range, a month 1..12 and a day of
// that month.
bool IsGregorianDate(int year, int month, int day) noexcept;
// Proleptic Gregorian day count, 1 January of year 1 being day 1; 0 for a
// date that does not exist.
int DayNumber(int year, int month, int day) noexcept;
int DayNumber(const SolarDate& date) noexcept;
// The date of a day number, the inverse of DayNumber; none for n < 1.
SolarDate DateOfDayNumber(int n) noexcept;
bool IsGregorianLeapYear(int year) noexcept;
// Days in a Gregorian month, 0 for a month outside 1..12.
int GregorianMonthDays(int year, int month) noexcept;

// The month followed by a leap month in lunar year `year`, or 0.
int LunarLeapMonth(int year) noexcept;
LunarMonthLength LunarMonthDays(int year, int month) noexcept;
// All months of the year including its leap month (353..385), 0 outside.
int LunarYearDays(int year) noexcept;

// Defined from 22 December 1900 to 10 February 2051; any other date, and a
// month or day that does not exist (2023-02-30), gives a LunarDate with year 0.
LunarDate SolarToLunar(int year, int month, int day) noexcept;
LunarDay SolarToLunarDay(int year, int month, int day) noexcept;
// The Gregorian date of day `day` of month `month` (its leap month when
// `leap`) of lunar year `year`, 1901..2050; none where that day does not exist.
SolarDate LunarToSolar(int year, int month, bool leap, int day) noexcept;

}  // namespace core
