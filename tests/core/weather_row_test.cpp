#include "core/weather_row.h"

#include <gtest/gtest.h>

namespace {

// The weather face's one row: now, a separator, today's range from low to high.
TEST(WeatherRow, NowThenTheRangeLowToHigh) {
    struct Case {
        const wchar_t* weather;
        const wchar_t* range;
        const wchar_t* row;
    };
    const Case cases[] = {
        {L"阴 31℃", L"32℃~27℃", L"阴 31℃ · 27~32℃"},
        {L"多云 18℃", L"23℃~12℃", L"多云 18℃ · 12~23℃"},
        {L"多云转阴", L"23℃~12℃", L"多云转阴 · 12~23℃"},  // no reading: today's weather
        {L"小雪 -3℃", L"-1℃~-10℃", L"小雪 -3℃ · -10~-1℃"},
        {L"晴 5℃", L"5℃~-2℃", L"晴 5℃ · -2~5℃"},
        {L"晴", L"8℃~8℃", L"晴 · 8~8℃"},
        {L"晴", L"8℃~12℃", L"晴 · 8~12℃"},  // already ascending
        // Only a maximum or a minimum: the one temperature.
        {L"阴 31℃", L"27℃", L"阴 31℃ · 27℃"},
        // What is not two whole degrees stays as it came.
        {L"阴", L"32~27", L"阴 · 32~27"},
        {L"阴", L"℃~27℃", L"阴 · ℃~27℃"},
        {L"阴", L"32℃~", L"阴 · 32℃~"},
        {L"阴", L"3a℃~27℃", L"阴 · 3a℃~27℃"},
        {L"阴", L"-℃~27℃", L"阴 · -℃~27℃"},
        {L"阴", L"1000℃~27℃", L"阴 · 1000℃~27℃"},
        {L"阴", L"~", L"阴 · ~"},
        // Either part alone.
        {L"阴 31℃", L"", L"阴 31℃"},
        {L"", L"32℃~27℃", L"27~32℃"},
        {L"", L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(core::WeatherRow(c.weather, c.range), c.row) << c.weather << c.range;
}

}  // namespace
