/*
 * Tests the conversion from Gregorian to lunar dates, the lunar year and month lengths behind it,
 * and the running day number. Hand-picked dates fix the edges of the tables, the leap months and
 * the rejection of impossible days. The final test then reads the month starts of a reference
 * fixture and steps through the days between them, comparing each conversion with a plain count
 * from the month's first day.
 */
#include "core/lunar_calendar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/lunar_tables.h"
#include "tests/support/fixtures.h"

namespace {

using core::LunarDate;
using core::SolarToLunar;

struct ConversionCase {
    int y, m, d;
    // Has year, month and day but no leap flag, so a leap month carries the number of the month it
    // repeats: 2020-05-23, the first day of the leap fourth month, is expected as 2020/4/1.
    LunarDate expected;
    const char* why;
};

// Edges come in pairs where they can: 1901-02-18 closes lunar 1900 and 1901-02-19 opens lunar
// 1901, so a shift of one day in either direction shows.
const ConversionCase kConversions[] = {
    {1900, 12, 22, {1900, 11, 1}, "first convertible day"},
    {1901, 1, 1, {1900, 11, 11}, "day 0 of the count"},
    {1901, 1, 20, {1900, 12, 1}, "lunar 1900 month 12 begins"},
    {1901, 2, 18, {1900, 12, 30}, "last day of lunar 1900"},
    {1901, 2, 19, {1901, 1, 1}, "lunar new year 1901"},
    {2011, 12, 12, {2011, 11, 18}, "the worked example"},
    {2012, 1, 23, {2012, 1, 1}, "lunar new year 2012"},
    {2020, 6, 21, {2020, 5, 1}, "right after the leap fourth month"},
    {2020, 5, 23, {2020, 4, 1}, "first day of the leap fourth month"},
    {2023, 3, 22, {2023, 2, 1}, "first day of the leap second month"},
    {2023, 4, 20, {2023, 3, 1}, "after the leap second month"},
    {2033, 12, 22, {2033, 11, 1}, "the leap eleventh month"},
    {2051, 2, 10, {2050, 12, 29}, "last convertible day"},
    {2025, 7, 25, {2025, 6, 1}, "leap sixth month 2025 (corrected word)"},
    {2013, 2, 10, {2013, 1, 1}, "lunar new year 2013 (corrected word)"},
};

// Guards the upper limit of the day check. 2000 is a leap year although it is a century, so
// February 29 must pass here while February 30 is refused in the test of invalid dates.
TEST(SolarToLunar, TheLastDayOfEveryMonthStillConverts) {
    EXPECT_TRUE(SolarToLunar(2024, 2, 29).IsValid());
    EXPECT_TRUE(SolarToLunar(2000, 2, 29).IsValid());
    EXPECT_TRUE(SolarToLunar(2025, 4, 30).IsValid());
    EXPECT_TRUE(SolarToLunar(2050, 12, 31).IsValid());
}

TEST(SolarToLunar, KnownDates) {
    for (const auto& c : kConversions) {
        const LunarDate got = SolarToLunar(c.y, c.m, c.d);
        // The fields are written out so that a failure shows the date obtained in readable form.
        EXPECT_EQ(got, c.expected) << c.why << ": " << c.y << "-" << c.m << "-" << c.d << " gave " << got.year << "/"
                                   << got.month << "/" << got.day;
    }
}

// Failure is reported through IsValid on the result. 1900-12-21 and 2051-02-11 lie one day outside
// the convertible range; the negative and the largest int year check that extreme values are
// refused as well.
TEST(SolarToLunar, OutsideTheTablesOrTheCalendarGivesNoDate) {
    // clang-format off: a table laid out by hand
    const int outside[][3] = {{1900, 12, 21},
                              {1900, 1, 1},
                              {2051, 2, 11},
                              {2051, 12, 31},
                              {1, 1, 1},
                              {9999, 1, 1},
                              {2011, 0, 1},
                              {2011, 13, 1},
                              {2011, 5, 0},
                              {2011, 5, 32},
                              {-5, 3, 3},
                              {2147483647, 12, 31},
                              // days the month does not have
                              {2023, 2, 29},
                              {2023, 2, 30},
                              {2024, 2, 30},
                              {2025, 4, 31},
                              {2000, 2, 30},
                              {1900, 12, 32}};
    // clang-format on
    for (const auto& d : outside)
        EXPECT_FALSE(SolarToLunar(d[0], d[1], d[2]).IsValid()) << d[0] << "-" << d[1] << "-" << d[2];
}

TEST(LunarTables, YearLengths) {
    EXPECT_EQ(core::LunarYearDays(1901), 354);
    EXPECT_EQ(core::LunarYearDays(2012), 384);
    // Lunar 1900 has no length here although its last two months convert, so a zero does not mean
    // that no day of that year can be converted.
    EXPECT_EQ(core::LunarYearDays(1900), 0);
    EXPECT_EQ(core::LunarYearDays(2051), 0);
    for (int y = core::kFirstLunarYear; y <= core::kLastLunarYear; ++y) {
        const int days = core::LunarYearDays(y);
        EXPECT_GE(days, 353) << y;
        EXPECT_LE(days, 385) << y;
        // 370 separates the two kinds of year: twelve months of at most 30 days reach 360,
        // thirteen of at least 29 make 377. A length and a leap month that contradict each other
        // therefore fail.
        EXPECT_EQ(days > 370, core::LunarLeapMonth(y) != 0) << y;
    }
}

TEST(LunarTables, MonthLengthsAndLeapMonths) {
    EXPECT_EQ(core::LunarLeapMonth(2023), 2);
    EXPECT_EQ(core::LunarLeapMonth(2033), 11);
    EXPECT_EQ(core::LunarLeapMonth(2011), 0);
    EXPECT_EQ(core::LunarLeapMonth(1900), 0);
    // A leap month's days are returned beside those of the month it follows, not added to them:
    // lunar month 2 of 2023 has 30 and then 29 days.
    const core::LunarMonthLength feb2023 = core::LunarMonthDays(2023, 2);
    EXPECT_EQ(feb2023.days, 30);      // 20 February to 21 March 2023
    EXPECT_EQ(feb2023.leapDays, 29);  // 22 March to 19 April 2023
    // Zero serves both for a month without a leap twin and, in days, for a month or year out of
    // range.
    EXPECT_EQ(core::LunarMonthDays(2023, 3).leapDays, 0);
    EXPECT_EQ(core::LunarMonthDays(2023, 0).days, 0);
    EXPECT_EQ(core::LunarMonthDays(2023, 13).days, 0);
    EXPECT_EQ(core::LunarMonthDays(2051, 1).days, 0);
}

TEST(DayNumber, MatchesTheProlepticCount) {
    EXPECT_EQ(core::DayNumber(1, 1, 1), 1);
    // Fixes the count at a second point far from its origin; the February checks below cover a
    // century that is a leap year, 2000, and one that is not, 1900.
    EXPECT_EQ(core::DayNumber(1901, 1, 1), 693961);
    EXPECT_EQ(core::DayNumber(2000, 3, 1) - core::DayNumber(2000, 2, 28), 2);
    EXPECT_EQ(core::DayNumber(1900, 3, 1) - core::DayNumber(1900, 2, 28), 1);
    EXPECT_EQ(core::DayNumber(2011, 12, 12) % 7, 1);  // a Monday
}

// The month starts of an astronomical reference (tools/lunar-reference);
// every day between them must convert to that month.
struct MonthStart {
    // One row per month. A leap month has its own row with the number of the month before it,
    // matching what the conversion returns.
    int y, m, d, lunarYear, lunarMonth;
};

std::vector<MonthStart> ReadMonthStarts() {
    std::istringstream in(test::FixtureBytes("lunar-month-starts.tsv"));
    std::vector<MonthStart> starts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        MonthStart s{};
        int leap = 0;
        char dash1 = 0, dash2 = 0;
        std::istringstream fields(line);
        // Reading the dashes as characters keeps them away from the numbers; otherwise "-03" would
        // be taken as minus three.
        fields >> s.y >> dash1 >> s.m >> dash2 >> s.d >> s.lunarYear >> s.lunarMonth >> leap;
        // A row with a missing or malformed field is dropped silently here; the exact row count in
        // the test below brings it to light.
        if (fields && dash1 == '-' && dash2 == '-') starts.push_back(s);
    }
    return starts;
}

TEST(SolarToLunar, AgreesWithAstronomicalReferenceOnEveryDay) {
    const std::vector<MonthStart> starts = ReadMonthStarts();
    ASSERT_EQ(starts.size(), 1858u) << "fixture missing or damaged";
    int checked = 0, wrong = 0;
    // 1858 starts enclose 1857 months: the last row serves only as the end of the month before it.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const MonthStart& s = starts[i];
        const int first = core::DayNumber(s.y, s.m, s.d);
        const int next = core::DayNumber(starts[i + 1].y, starts[i + 1].m, starts[i + 1].d);
        // The Gregorian date is stepped by hand alongside n and set afresh from each row, so an
        // error in stepping cannot carry into the next month.
        int y = s.y, m = s.m, d = s.d;
        for (int n = first; n < next; ++n) {
            // Day n - first + 1 makes the row's own date day 1. The casts are needed because
            // braces do not allow narrowing from int.
            const LunarDate expected{static_cast<std::uint16_t>(s.lunarYear), static_cast<std::uint16_t>(s.lunarMonth),
                                     static_cast<std::uint16_t>(n - first + 1)};
            const LunarDate got = SolarToLunar(y, m, d);
            // Mismatches are all counted, but only the first ten are printed; the increment runs
            // only when the dates differ.
            if (!(got == expected) && ++wrong <= 10)
                ADD_FAILURE() << y << "-" << m << "-" << d << ": got " << got.year << "/" << got.month << "/" << got.day
                              << ", reference " << expected.year << "/" << expected.month << "/" << expected.day;
            ++checked;
            if (++d > core::GregorianMonthDays(y, m)) {
                d = 1;
                if (++m > 12) m = 1, ++y;
            }
        }
    }
    // Catches the total, including mismatches beyond the ten printed. The count of days after it
    // shows that the rows span the whole convertible range, both ends included, so a shortened
    // fixture cannot pass.
    EXPECT_EQ(wrong, 0);
    // 22 December 1900 through 10 February 2051.
    EXPECT_EQ(checked, core::DayNumber(2051, 2, 10) - core::DayNumber(1900, 12, 22) + 1);
}

}  // namespace
