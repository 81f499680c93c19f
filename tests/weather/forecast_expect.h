// A forecast read from a reply held to the days a test expects.
#pragma once

#include <gtest/gtest.h>

#include "weather/fetched_forecast.h"
#include "weather_fixture.h"

namespace test {

// The five records, and the first three of them as the days shown.
inline void ExpectDaysAndRecords(const weather::FetchedForecast& f, const RecordedDay (&want)[5]) {
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(f.records[k].temperature, want[k].temperature) << k;
        EXPECT_EQ(f.records[k].weather, want[k].weather) << k;
        EXPECT_EQ(f.records[k].image, want[k].image) << k;
        EXPECT_EQ(f.records[k].wind, want[k].wind) << k;
        if (k < 3) {
            EXPECT_EQ(f.days[k].temperature, want[k].temperature) << k;
            EXPECT_EQ(f.days[k].weather, want[k].weather) << k;
            EXPECT_EQ(f.days[k].image, want[k].image) << k;
            EXPECT_EQ(f.days[k].wind, want[k].wind) << k;
        }
    }
}

}  // namespace test
