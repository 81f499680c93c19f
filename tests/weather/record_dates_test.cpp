// Dates of the five records: today and the four calendar days after it; and
// the dates that do not exist, which every date function refuses.
#include <gtest/gtest.h>

#include <climits>

#include "core/calendar_text.h"
#include "core/lunar_calendar.h"
#include "weather/record_dates.h"
#include "weather_fixture.h"

namespace {

using test::LocalTime;

TEST(RecordDates, OneCalendarDayApart) {
    struct Case {
        std::tm when;
        std::vector<std::wstring> dates;
    };
    const Case cases[] = {
        // Late in the evening too: today and the four days after it.
        {LocalTime(2011, 5, 3, 23, 55), {L"2011-05-03", L"2011-05-04", L"2011-05-05", L"2011-05-06", L"2011-05-07"}},
        {LocalTime(2011, 5, 3, 23, 59, 59),
         {L"2011-05-03", L"2011-05-04", L"2011-05-05", L"2011-05-06", L"2011-05-07"}},
        {LocalTime(2011, 5, 3, 0, 0), {L"2011-05-03", L"2011-05-04", L"2011-05-05", L"2011-05-06", L"2011-05-07"}},
        {LocalTime(2011, 5, 3, 12, 0), {L"2011-05-03", L"2011-05-04", L"2011-05-05", L"2011-05-06", L"2011-05-07"}},
        {LocalTime(2012, 2, 28, 8, 0), {L"2012-02-28", L"2012-02-29", L"2012-03-01", L"2012-03-02", L"2012-03-03"}},
        {LocalTime(2011, 2, 27, 23, 50), {L"2011-02-27", L"2011-02-28", L"2011-03-01", L"2011-03-02", L"2011-03-03"}},
        {LocalTime(2011, 12, 30, 23, 50), {L"2011-12-30", L"2011-12-31", L"2012-01-01", L"2012-01-02", L"2012-01-03"}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(weather::RecordDate(c.when, k), c.dates[static_cast<std::size_t>(k)]) << k;
}

// The core is a library: a year outside 1..9999, a month outside 1..12 or a
// day its month does not have is refused before any arithmetic (far outside,
// the day counts overflow).
TEST(ImpossibleDates, AreRefusedByEveryDateFunction) {
    struct Case {
        int year, month, day;
        bool exists;
    };
    constexpr Case cases[] = {
        {1, 1, 1, true},           {9999, 12, 31, true}, {2012, 2, 29, true},       {0, 1, 1, false},
        {-1, 6, 15, false},        {10000, 1, 1, false}, {INT_MAX, 1, 1, false},    {INT_MIN, 1, 1, false},
        {2011, 0, 1, false},       {2011, 13, 1, false}, {2011, INT_MIN, 1, false}, {2011, INT_MAX, 1, false},
        {2011, 2, 29, false},      {2011, 4, 31, false}, {2011, 1, 0, false},       {2011, 1, INT_MAX, false},
        {2011, 1, INT_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(core::IsGregorianDate(c.year, c.month, c.day), c.exists);
        EXPECT_EQ(core::DayNumber(c.year, c.month, c.day) > 0, c.exists);
        EXPECT_EQ(core::WeekdayIndex(c.year, c.month, c.day) >= 0, c.exists);
        EXPECT_EQ(core::WeekdayText(c.year, c.month, c.day, core::WeekdayForm::kShort).empty(), !c.exists);
        const bool yearExists = c.year >= 1 && c.year <= 9999;
        EXPECT_EQ(core::GanzhiYearText(c.year, core::YearForm::kFull).empty(), !yearExists);
        std::tm local{};
        // The fields as a struct tm holds them, where that does not overflow.
        local.tm_year = c.year < INT_MIN + 1900 ? c.year : c.year - 1900;
        local.tm_mon = c.month == INT_MIN ? c.month : c.month - 1;
        local.tm_mday = c.day;
        EXPECT_EQ(weather::RecordDate(local, 0).empty(), !c.exists);
    }
    // Days counted past either end of the range are no dates either.
    EXPECT_EQ(weather::RecordDate(test::LocalTime(9999, 12, 31, 12, 0), 0), L"9999-12-31");
    EXPECT_EQ(weather::RecordDate(test::LocalTime(9999, 12, 31, 12, 0), 1), L"");
    EXPECT_EQ(weather::RecordDate(test::LocalTime(1, 1, 1, 12, 0), -1), L"");
    EXPECT_EQ(weather::RecordDate(test::LocalTime(2011, 5, 3, 12, 0), INT_MAX), L"");
    EXPECT_EQ(weather::RecordDate(test::LocalTime(2011, 5, 3, 12, 0), INT_MIN), L"");
}

}  // namespace
