// Dates of the five records: today and the four calendar days after it.
#include <gtest/gtest.h>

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

}  // namespace
